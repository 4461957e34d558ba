/*
 * Turns pointer positions, moves and direct calls into a value held within the range. Each path
 * ends in Constrain, and all but SetValueWithoutNotify go through setValue, which raises the event
 * only if the constrained value differs.
 */
#include "platform/engine/ui/slider.hpp"

#include <cmath>

#include "platform/engine/ui/rect_transform.hpp"

namespace engine {

float Slider::Constrain(float v) const {
  // The range may be given high to low; the value stays between its ends either way.
  const float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
  v = Clamp(v, lo, hi);
  // Rounding can leave a fractional range, so the result is clamped to the whole numbers inside
  // it: in 0.5..3.5, 3.5 rounds to 4 and comes back to 3.
  return wholeNumbers_ ? Clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

void Slider::setValue(float value) {
  if (std::isnan(value)) return;
  const float before = value_;
  value_ = Constrain(value);
  if (value_ != before) onValueChanged.Raise(value_);
}

bool Slider::OnMove(MoveDirection direction) {
  if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
  if (!IsInteractable()) return false;
  constexpr float kStepsAcross = 20;
  float step = (maxValue_ - minValue_) / kStepsAcross;  // signed: a range given high to low steps back
  // A range of 0..10 gives 0.5, raised to 1; 10..0 gives -0.5, which becomes -1.
  if (wholeNumbers_) step = std::copysign(std::fmax(1.0f, std::round(std::fabs(step))), step);
  setValue(value_ + (direction == MoveDirection::Right ? step : -step));
  return true;
}

void Slider::SetValueWithoutNotify(float value) {
  if (!std::isnan(value)) value_ = Constrain(value);
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  // For a range given high to low both differences are negative, so the share still runs 0 to 1.
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::setMinValue(float v) {
  minValue_ = v;
  // Moving 0..1 to 5..10 with value 0 notifies twice: the range is briefly 5..1, giving 1, then
  // setMaxValue gives 5.
  setValue(value_);
}

void Slider::setMaxValue(float v) {
  maxValue_ = v;
  setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  setValue(value_);
}

void Slider::SetFromPointer(const PointerEventData& event) {
  if (event.button != MouseButton::Left || !IsInteractable()) return;
  const Rect bar = ScreenRect(gameObject());
  if (bar.width <= 0) return;
  setNormalizedValue((event.position.x - bar.x) / bar.width);
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event); }

}  // namespace engine
