/*
 * Slides a UI element from an offset place back to its resting position, optionally after another
 * slide and followed by a counter. SetOffset moves the element away, OnFrame steps it back while
 * ReadyToSlide allows, and Arrive settles it. A run is opened by actNow and closed by
 * endedAnimation, which also releases a slide waiting on this one.
 */
#include "game/options/KZ_ButtonSlideAnimation.hpp"

#include "game/audio/kz_create_audio_source.hpp"
#include "game/hud/KZ_CountAnimation.hpp"
#include "game/message_names.hpp"
#include "game/profile/KZ_Settings.hpp"

namespace {

// Closer than this to the resting place counts as arrived.
constexpr float kArrived = 0.05f;

engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep) {
  const engine::Vec2 gap = to - from;
  const float length = gap.Length();
  // A gap of 10 with a step of 4 covers 4/10 of the way, and a gap within the step lands exactly
  // on the target, so the motion cannot overshoot.
  if (length <= maxStep || length == 0) return to;
  return from + gap * (maxStep / length);
}

}  // namespace

KZ_ButtonSlideAnimation::KZ_ButtonSlideAnimation() {
  AnswerMessage(std::string(messages::kAnimate), [this] { Animate(); });
}

void KZ_ButtonSlideAnimation::Animate() {
  actNow = true;
  soundStarted_ = false;
}

void KZ_ButtonSlideAnimation::OnCreated() {
  if (!getRect) getRect = GetComponent<engine::RectTransform>();
  // The resting place must be read before SetOffset first moves the rect, or the element would
  // slide to the offset place.
  if (engine::RectTransform* rect = getRect.get())
    originalPosition = rect->anchoredPosition;
  else
    engine::Log().Error("KZ_ButtonSlideAnimation on '" + objectName() + "' has no rect to slide");
}

void KZ_ButtonSlideAnimation::OnEnabled() {
  if (!actWhenEnabled) return;
  SetOffset();
  actNow = true;
  endedAnimation = false;
  soundStarted_ = false;
}

// Without actWhenEnabled, this is what puts the element away to wait for Animate.
void KZ_ButtonSlideAnimation::OnStarted() { SetOffset(); }

void KZ_ButtonSlideAnimation::SetOffset() {
  engine::RectTransform* rect = getRect.get();
  if (!rect) return;
  // The 2000 and 500 are anchored coordinates, not distances: an element resting at (100, 40) that
  // comes from the Left starts at (-2000, 40) and travels 2100.
  switch (slideFrom) {
    case SlideFrom::Left:
      rect->anchoredPosition = {-2000, originalPosition.y};
      break;
    case SlideFrom::Right:
      rect->anchoredPosition = {2000, originalPosition.y};
      break;
    case SlideFrom::Top:
      rect->anchoredPosition = {originalPosition.x, 500};
      break;
    case SlideFrom::Buttom:
      rect->anchoredPosition = {originalPosition.x, -500};
      break;
  }
}

bool KZ_ButtonSlideAnimation::ReadyToSlide() const {
  if (!actNow || endedAnimation) return false;
  const KZ_ButtonSlideAnimation* before = playWhenThisEnds.get();
  // A slide with no predecessor may go at once; otherwise it waits for the other's endedAnimation,
  // which can include that one's counter.
  return before == nullptr || before->endedAnimation;
}

void KZ_ButtonSlideAnimation::OnFrame() {
  engine::RectTransform* rect = getRect.get();
  if (rect && ReadyToSlide()) {
    if ((rect->anchoredPosition - originalPosition).Length() >= kArrived) {
      StartSound();
      // Unscaled time keeps the slide independent of the game's time scale; at speed 1000, a frame
      // of 0.02 s moves it 20 units.
      rect->anchoredPosition =
          MoveTowards(rect->anchoredPosition, originalPosition, speed * engine().time().unscaledDeltaTime());
    }
    // Measured again after the step, so arrival is handled in the same frame. While a counter
    // holds back the ending, Arrive runs again each frame until it finds the counter ended.
    if ((rect->anchoredPosition - originalPosition).Length() < kArrived) Arrive();
  }
  if (endedAnimation && !actWhenEnabled) setEnabled(false);
}

// One sound per run, started with the motion: a slide longer than the clip does not start another.
void KZ_ButtonSlideAnimation::StartSound() {
  if (soundStarted_) return;
  // Set before the clip is looked up, so a missing clip is warned about once per run and not on
  // every frame.
  soundStarted_ = true;
  const auto settings = KZ_Settings::Instance();
  const auto clip = settings ? settings->labelSlideAudioClip : nullptr;
  if (!clip) {
    engine::Log().Warning("KZ_ButtonSlideAnimation on '" + objectName() +
                          "' slides silently: the settings have no label-slide clip");
    return;
  }
  // Flat (both distances 0), so it sounds the same wherever the element is.
  slidingAudioSource =
      KZ_CreateAudioSource::NewAudioSource(&gameObject(), clip->name(), 0, 0, 1, clip, false, true, true);
}

void KZ_ButtonSlideAnimation::Arrive() {
  if (engine::AudioSource* sound = slidingAudioSource.get(); playSound && sound && sound->isPlaying())
    sound->Stop();
  // Removes the remaining gap of less than kArrived.
  getRect->anchoredPosition = originalPosition;
  KZ_CountAnimation* counter = GetComponentInChildren<KZ_CountAnimation>();
  // A counter that has already ended, or is switched off, would never report back.
  if (counter && counter->isActiveAndEnabled() && !counter->endedAnimation)
    counter->actNow = true;
  else
    endedAnimation = true;
}
