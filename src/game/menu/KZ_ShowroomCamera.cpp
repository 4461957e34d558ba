/*
 * Drags and the idle turn only change two angles; the late-frame step limits the pitch, derives
 * the camera's place from both angles and the target, and moves there at once or smoothed.
 */
#include "game/menu/KZ_ShowroomCamera.hpp"

#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kDragScale = 0.02f;  // degrees per pixel for each unit of dragSpeed

}  // namespace

void KZ_ShowroomCamera::OnDrag(const engine::PointerEventData& eventData) {
  orbitX += eventData.delta.x * dragSpeed * kDragScale;
  orbitY -= eventData.delta.y * dragSpeed * kDragScale;
}

float KZ_ShowroomCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return engine::Clamp(angle, min, max);
}

// The package's inputs are polled every frame, as in every scene with a car in it.
void KZ_ShowroomCamera::OnFrame() { engine().Get<vehicle::VehicleInputs>().GetInputs(); }

void KZ_ShowroomCamera::OnLateFrame() {
  // Disabling itself here keeps the warning from being logged again on every frame.
  const engine::GameObject* centre = target.get();
  if (!centre) {
    engine::Log().Warning("Camera target not found!");
    setEnabled(false);
    return;
  }
  const engine::Time& time = engine().time();
  if (orbitingNow) orbitX += time.deltaTime() * orbitSpeed;
  orbitY = ClampAngle(orbitY, minY, maxY);

  const engine::Quat wantedRotation = engine::Quat::Euler(orbitY, orbitX, 0);
  const engine::Vec3 wantedPosition = centre->transform().position() + wantedRotation * engine::Vec3{0, 0, -distance};
  if (!smooth) {
    transform().SetPositionAndRotation(wantedPosition, wantedRotation);
    return;
  }
  // At 60 frames a second t is 10/60, so a sixth of the remaining way is covered; from 0.1 s
  // upwards t is 1 and the camera lands exactly.
  const float t = engine::Clamp01(time.unscaledDeltaTime() * kSmoothingRate);
  transform().SetPositionAndRotation(engine::Lerp(transform().position(), wantedPosition, t),
                                     engine::Slerp(transform().rotation(), wantedRotation, t));
}
