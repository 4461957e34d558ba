#pragma once
// A value picked along a bar, left (minValue) to right (maxValue). Pressing or dragging on the
// bar sets the value from where the pointer is across the slider's rect; with the focus, left and
// right step it. The value always lies
// within the range, and is a whole number when wholeNumbers is set.
#include "platform/engine/event.hpp"
#include "platform/engine/ui/pointer_events.hpp"
#include "platform/engine/ui/selectable.hpp"

namespace engine {

class Slider final : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Raises onValueChanged when the (clamped, rounded) value changes. NaN is ignored.
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(LerpUnclamped(minValue_, maxValue_, Clamp01(t))); }

  // Changing the range or rounding brings the value back inside it, notifying if it moves.
  float minValue() const { return minValue_; }
  void setMinValue(float v);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool whole);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  // Left and right step the value a twentieth of the range (a whole number at least, when it
  // takes whole numbers) towards minValue or maxValue.
  bool OnMove(MoveDirection direction) override;

 private:
  float Constrain(float v) const;
  void SetFromPointer(const PointerEventData& event);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
