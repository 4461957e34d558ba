#pragma once
// A camera: a perspective view along its object's forward axis onto the whole screen.
//
// Screen points are in pixels from the lower-left corner (x right, y up) with z the distance in
// front of the camera in metres; a point behind the camera has z < 0. Viewport points are the
// same with x and y from 0 to 1.
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // Vertical, in degrees; kept within 1..179.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees) { fieldOfView_ = Clamp(degrees, 1, 179); }
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float metres);
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float metres);
  // Cameras draw in order of rising depth; a later one draws over an earlier one.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  CameraClear clearFlags() const { return clear_; }
  void setClearFlags(CameraClear clear) { clear_ = clear; }
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color c) { background_ = c; }

  // The screen's, read from the display module.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

  // World to view space (left-handed, +z forward); the object's scale plays no part.
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // From the near plane through the given screen pixel (its z is ignored).
  Ray ScreenPointToRay(Vec3 screen) const;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr. Cached until
  // that camera is destroyed, disabled or retagged.
  static Camera* main();

 private:
  static inline Handle<Camera> main_;

  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  float depth_ = 0;
  CameraClear clear_ = CameraClear::Skybox;
  Color background_{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace engine
