#include "game/hud/KZ_AnimateTextOnChange.hpp"

#include "game/hud/number_text.hpp"

namespace {

// The game's first second, in scaled time: labels are still being filled in, so changes then are not
// animated and the colour they settle on is the resting colour.
constexpr double kSettleSeconds = 1;
// Times the frame time: the share of the remaining gap closed in one frame.
constexpr float kFadeRate = 10;   // tint back to the resting colour
constexpr float kShakeRate = 50;  // the label towards each shake target

}  // namespace

void KZ_AnimateTextOnChange::OnCreated() {
  text_ = GetComponent<engine::Text>();
  anim_ = GetComponent<engine::Animation>();
  engine::Text* text = text_.get();
  if (!text) {
    engine::Log().Error("KZ_AnimateTextOnChange on '" + objectName() + "' has no text label to watch");
    return;
  }
  defColor_ = oldColor_ = text->color;
  oldText_ = text->text;
}

void KZ_AnimateTextOnChange::OnStarted() {
  orgPosition_ = LocalPlace();
  orgRotation_ = transform().localRotation();
  if (shakeOnEnable) Shake();
}

void KZ_AnimateTextOnChange::OnFrame() {
  engine::Text* text = text_.get();
  if (!text) return;
  const engine::Time& clock = engine().time();
  if (clock.time() < kSettleSeconds) {
    defColor_ = text->color;
  } else {
    engine::Animation* anim = anim_.get();
    if (text->text != oldText_) {
      if (anim && !anim->isPlaying()) anim->Play();
      if (changeColorToRedOnLowerValue) {
        if (StringToFloat(text->text, 0) < StringToFloat(oldText_, 0)) text->color = engine::Color::Red();
      } else if (changeColorOnChange) {
        text->color = color;
      }
      if (shake) Shake();
    } else if (anim && !anim->isPlaying() && !permanent) {
      text->color = engine::Lerp(text->color, defColor_, clock.deltaTime() * kFadeRate);
    }
    if (shakeOnColorChange && !engine::SameColor(text->color, oldColor_)) Shake();
  }
  oldText_ = text->text;
  oldColor_ = text->color;
}

// A label hidden mid-shake loses its routines; put it back so it does not reappear off its place.
void KZ_AnimateTextOnChange::OnDisabled() {
  if (runningShakes_ == 0) return;
  StopAllRoutines();
  runningShakes_ = 0;
  PutBack();
}

void KZ_AnimateTextOnChange::Shake() { StartRoutine(ShakeNum()); }

engine::Routine KZ_AnimateTextOnChange::ShakeNum() {
  ++runningShakes_;
  engine::Random& random = engine().random();
  const auto offset = [&] { return random.Value() * shakeRange - shakeRange / 2; };
  float elapsed = 0;
  while (elapsed < damageTime) {
    const float dt = engine().time().deltaTime();
    elapsed += dt;
    const engine::Vec3 target = orgPosition_ + engine::Vec3{offset(), offset(), offset()};
    SetLocalPlace(engine::Lerp(LocalPlace(), target, dt * kShakeRate));
    co_await engine::NextFrame{};
  }
  PutBack();
  --runningShakes_;
}

float KZ_AnimateTextOnChange::StringToFloat(const std::string& stringValue, float defaultValue) {
  return ParsePlainNumber(stringValue).value_or(defaultValue);
}

engine::Vec3 KZ_AnimateTextOnChange::LocalPlace() const {
  if (const auto* rect = GetComponent<engine::RectTransform>())
    return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
  return transform().localPosition();
}

void KZ_AnimateTextOnChange::SetLocalPlace(engine::Vec3 place) {
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->anchoredPosition = {place.x, place.y};
  else
    transform().setLocalPosition(place);
}

void KZ_AnimateTextOnChange::PutBack() {
  SetLocalPlace(orgPosition_);
  transform().setLocalRotation(orgRotation_);
}
