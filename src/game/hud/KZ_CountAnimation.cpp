/*
 * Counts a label up to the number it held. A message parses the label's text into the target and
 * sets the display to "0"; once actNow is set, each frame moves the shown value closer. Arriving,
 * or having no label or target, ends in the same finish, which flags the parent slide and disables
 * this component.
 */
#include "game/hud/KZ_CountAnimation.hpp"

#include <optional>

#include "game/hud/number_text.hpp"
#include "game/message_names.hpp"
#include "game/options/KZ_ButtonSlideAnimation.hpp"

namespace {
// Closer than this to the target counts as arrived.
constexpr float kArrived = 0.05f;
}  // namespace

KZ_CountAnimation::KZ_CountAnimation() {
  AnswerMessage(std::string(messages::kGetNumber), [this] { GetNumber(); });
}

void KZ_CountAnimation::OnCreated() {
  text_ = GetComponent<engine::Text>();
  if (!text_)
    engine::Log().Error("KZ_CountAnimation on '" + objectName() + "' has no text label to count on");
}

void KZ_CountAnimation::GetNumber() {
  engine::Text* text = text_.get();
  if (!text) return;
  const std::optional<float> number = ParsePlainNumber(text->text);
  if (!number) {
    engine::Log().Error("KZ_CountAnimation on '" + objectName() + "' cannot count to '" + text->text +
                        "': the label is not a plain number");
    hasTarget_ = false;
    return;
  }
  hasTarget_ = true;
  originalValue = *number;
  text->text = "0";
}

void KZ_CountAnimation::OnFrame() {
  if (!actNow || endedAnimation) return;
  engine::Text* text = text_.get();
  if (!text || !hasTarget_) {
    Finish();
    return;
  }
  // A target of 3000 takes about 0.2 s at 15000 units per second, whatever the frame rate.
  targetValue =
      engine::MoveTowards(targetValue, originalValue, kCountSpeed * engine().time().unscaledDeltaTime());
  text->text = FormatF0(targetValue);
  if (originalValue - targetValue <= kArrived) {
    // Shows the target itself, since the counted value may still be up to kArrived short.
    text->text = FormatF0(originalValue);
    Finish();
  }
}

void KZ_CountAnimation::Finish() {
  if (auto* slide = GetComponentInParent<KZ_ButtonSlideAnimation>()) slide->endedAnimation = true;
  endedAnimation = true;
  setEnabled(false);
}
