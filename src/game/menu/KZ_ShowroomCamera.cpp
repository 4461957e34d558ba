#include "game/menu/KZ_ShowroomCamera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kDragScale = 0.02f;  // degrees per pixel for each unit of dragSpeed
// A part wider than this share of the screen is not beside the car but over it (a backing across
// the screen): it leaves no side free, and the car is framed as if it were not there.
constexpr float kWidestSidePart = 0.8f;
// The car is fitted into this share of the free width, so that it stands clear of the panels' edges.
constexpr float kFillShare = 0.9f;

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

KZ_ShowroomCamera::FreeSpan KZ_ShowroomCamera::FreeArea() const {
  const engine::UiScreen& screen = engine().Get<engine::UiSystem>().screen();
  if (screen.width <= 0) return {};
  const float width = static_cast<float>(screen.width);
  FreeSpan free;
  for (const engine::Handle<engine::GameObject>& handle : framedBeside) {
    const engine::GameObject* part = handle.get();
    if (!part || !part->activeInHierarchy()) continue;
    const engine::Rect rect = engine::ScreenRect(*part);
    const float from = rect.x / width, to = rect.xMax() / width;
    if (to - from > kWidestSidePart || to <= 0 || from >= 1) continue;
    if ((from + to) / 2 < 0.5f)
      free.from = std::max(free.from, to);
    else
      free.to = std::min(free.to, from);
  }
  if (free.to <= free.from) return {};  // nothing left between them: frame on the whole screen
  return {std::clamp(free.from, 0.0f, 1.0f), std::clamp(free.to, 0.0f, 1.0f)};
}

// The target seen at viewport x `u` lies at u's share of the view's half-width across, in the camera's
// own axes; standing that far the other way keeps the view direction the orbit gives.
engine::Vec3 KZ_ShowroomCamera::FramingOffset() const {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return {0, 0, -distance};
  const FreeSpan free = FreeArea();
  const float halfWidth = std::tan(camera->fieldOfView() * engine::kDegToRad / 2) * camera->aspect();  // per metre ahead
  const float fitted = frameRadius / ((free.to - free.from) * kFillShare * halfWidth);
  const float away = std::clamp(fitted, distance, std::max(distance, maxFrameDistance));
  const float across = (2 * free.middle() - 1) * halfWidth * away;
  return {-across, 0, -away};
}

// The package's inputs are polled every frame, as in every scene with a car in it.
void KZ_ShowroomCamera::OnFrame() { engine().Get<vehicle::VehicleInputs>().GetInputs(); }

void KZ_ShowroomCamera::OnLateFrame() {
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
  const engine::Vec3 wantedPosition = centre->transform().position() + wantedRotation * FramingOffset();
  if (!smooth) {
    transform().SetPositionAndRotation(wantedPosition, wantedRotation);
    return;
  }
  const float t = engine::Clamp01(time.unscaledDeltaTime() * kSmoothingRate);
  transform().SetPositionAndRotation(engine::Lerp(transform().position(), wantedPosition, t),
                                     engine::Slerp(transform().rotation(), wantedRotation, t));
}
