#pragma once
// The touch area of the menu canvas that turns the showroom camera: every drag over it is handed
// to the scene's KZ_ShowroomCamera, found once, when the area is created.
#include "platform/engine/engine.hpp"

class KZ_ShowroomCamera;

class KZ_UIMobileDrag : public engine::Component, public engine::DragHandler {
 public:
  engine::Handle<KZ_ShowroomCamera> showroomCamera;

  void OnCreated() override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData&) override {}
};
