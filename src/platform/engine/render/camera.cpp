/*
 * Turns a camera's settings and its object's transform into matrices, and converts points between
 * world, viewport and screen. Only the main camera is cached: each conversion recomputes its
 * matrices and reads the current screen size, so results follow movement and window resizes. World
 * points pass through view and clip space to the divide by w, while ScreenPointToRay goes the
 * other way from the same field of view and aspect.
 */
#include "platform/engine/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/display/display_system.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

void Camera::setNearClipPlane(float metres) {
  // Written as a negated comparison so that NaN is refused too. To move both planes past the
  // current far plane, set the far one first.
  if (!(metres > 0) || metres >= far_) {
    Log().Warning("Camera '" + objectName() + "' kept its near clip plane: " + std::to_string(metres) +
                  " must be above 0 and below the far plane");
    return;
  }
  near_ = metres;
}

void Camera::setFarClipPlane(float metres) {
  if (!(metres > near_)) {
    Log().Warning("Camera '" + objectName() + "' kept its far clip plane: " + std::to_string(metres) +
                  " must be beyond the near plane");
    return;
  }
  far_ = metres;
}

// A minimised window may report a zero size; the maths needs at least one pixel.
int Camera::pixelWidth() const { return std::max(1, engine().Get<DisplaySystem>().screen().width()); }
int Camera::pixelHeight() const { return std::max(1, engine().Get<DisplaySystem>().screen().height()); }

Mat4 Camera::worldToCameraMatrix() const {
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One()).InverseAffine();
}

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView_, aspect(), near_, far_); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 view = worldToCameraMatrix().MultiplyPoint(world);
  const Vec4 clip = projectionMatrix() * Vec4{view.x, view.y, view.z, 1};
  // w is the view depth; keep it off zero so a point level with the camera stays finite.
  const float w = std::fabs(clip.w) < 1e-6f ? std::copysign(1e-6f, clip.w) : clip.w;
  // x / w runs from -1 to 1 across the view, so 0 becomes 0.5, the middle. z stays the view-space
  // distance, not the projected depth.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  // Half the view's height at depth 1: about 0.577 for 60 degrees. As viewDirection has z = 1,
  // scaling it by near_ lands on the near plane.
  const float halfHeight = std::tan(fieldOfView_ * kDegToRad * 0.5f);
  const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
  const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
  const Vec3 viewDirection{ndcX * halfHeight * aspect(), ndcY * halfHeight, 1};
  const Quat rotation = transform().rotation();
  return Ray(transform().position() + rotation * (viewDirection * near_), rotation * viewDirection);
}

Camera* Camera::main() {
  if (Camera* cached = main_.get();
      cached && cached->isActiveAndEnabled() && cached->gameObject().CompareTag(kMainCameraTag))
    return cached;
  main_.Reset();
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  for (GameObject* go : engine->FindAllWithTag(kMainCameraTag))
    for (Camera* camera : go->GetComponents<Camera>())
      if (camera->isActiveAndEnabled()) {
        main_ = camera;
        return camera;
      }
  return nullptr;
}

}  // namespace engine
