/*
 * Looks up the scene's showroom camera once at creation and passes each drag on; without a camera,
 * drags do nothing.
 */
#include "game/menu/KZ_UIMobileDrag.hpp"

#include "game/menu/KZ_ShowroomCamera.hpp"

void KZ_UIMobileDrag::OnCreated() {
  showroomCamera = engine().FindFirst<KZ_ShowroomCamera>();
  if (!showroomCamera) engine::Log().Error("KZ_UIMobileDrag on '" + objectName() + "': no KZ_ShowroomCamera to turn");
}

void KZ_UIMobileDrag::OnDrag(const engine::PointerEventData& eventData) {
  if (KZ_ShowroomCamera* camera = showroomCamera.get()) camera->OnDrag(eventData);
}
