#pragma once
// Shows an info box next to the pointer while the pointer is over this element: to the right of the
// pointer, or to its left when it would run past the screen's right edge, and always kept wholly on
// the screen.
#include "platform/engine/engine.hpp"

class KZ_UIShowInfoOnMouseEnter : public engine::Component,
                                  public engine::PointerEnterHandler,
                                  public engine::PointerExitHandler {
 public:
  engine::Handle<engine::GameObject> info;  // the info box
  float offsetX = 135;                      // screen pixels from the pointer to the box's pivot
  float offsetY = -50;

  void OnStarted() override;
  void OnFrame() override;
  void OnPointerEnter(const engine::PointerEventData& event) override;
  void OnPointerExit(const engine::PointerEventData& event) override;

 private:
  void PlaceAt(engine::Vec2 pointer);
};
