/*
 * Checks the camera's mapping between world, screen and viewport, and how the main camera is
 * chosen. Expected positions are worked out by hand from the field of view and the screen size,
 * then compared within a tolerance because the maths is in floats. Screen coordinates start at the
 * lower-left corner, and z carries the distance ahead of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// On the default 1280x720 screen with a 60 degree field of view, a point 10 m ahead sits on the
// top edge when it is 10 * tan(30) up, and on the right edge when it is 16/9 times that across.
const float kUp = 10 * std::tan(30 * kDegToRad);
// About 5.77 m up gives 5.77 * 16/9, or about 10.26 m across.
const float kAcross = kUp * 1280.0f / 720.0f;

TEST(Camera, WorldToScreenPointMapsKnownPoints) {
  struct Case {
    const char* what;
    Vec3 cameraPosition, cameraEuler, world, screen;
  };
  // In the turned case a yaw of 90 degrees points forward along +x and right along -z, so z =
  // -kAcross lands on the right edge. A point behind the camera keeps its negative depth.
  const std::vector<Case> cases = {
      {"straight ahead", {}, {}, {0, 0, 10}, {640, 360, 10}},
      {"top edge", {}, {}, {0, kUp, 10}, {640, 720, 10}},
      {"right edge", {}, {}, {kAcross, 0, 10}, {1280, 360, 10}},
      {"lower-left corner", {}, {}, {-kAcross, -kUp, 10}, {0, 0, 10}},
      {"camera moved back", {0, 0, -10}, {}, {0, 0, 0}, {640, 360, 10}},
      {"camera turned to +x", {}, {0, 90, 0}, {10, 0, -kAcross}, {1280, 360, 10}},
      {"behind the camera", {}, {}, {0, 0, -5}, {640, 360, -5}},
  };
  Engine e;
  Camera& camera = e.CreateObject("camera").AddComponent<Camera>();
  camera.setFieldOfView(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera.transform().SetPositionAndRotation(c.cameraPosition, Quat::Euler(c.cameraEuler));
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f);
    // Viewport x and y are the screen values divided by the screen size, so 1280 becomes 1, while
    // the depth stays in metres. The tolerance shrinks along with the range.
    ExpectNear(camera.WorldToViewportPoint(c.world), {c.screen.x / 1280, c.screen.y / 720, c.screen.z}, 1e-4f);
  }
}

TEST(Camera, AspectFollowsTheScreen) {
  Engine e;
  auto window = std::make_unique<NullWindowDevice>();
  // Taken before the move: the device stays at the same heap address when its ownership passes to
  // the display system.
  NullWindowDevice& device = *window;
  e.Get<DisplaySystem>().SetDevice(std::move(window));
  Camera& camera = e.CreateObject("camera").AddComponent<Camera>();
  device.state().width = 1000;
  device.state().height = 500;
  e.Step(kStep);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  // 1000 / 500 gives an aspect of 2, so the right edge lies 2 * kUp across. No field of view is
  // set here, so this also relies on the default being 60 degrees.
  ExpectNear(camera.WorldToScreenPoint({2 * kUp, 0, 10}), {1000, 250, 10}, 0.05f);
}

TEST(Camera, ScreenPointToRayRunsBackThroughThePixel) {
  Engine e;
  Camera& camera = e.CreateObject("camera").AddComponent<Camera>();
  camera.transform().SetPositionAndRotation({3, 2, 1}, Quat::Euler(10, 40, 0));
  const Ray centre = camera.ScreenPointToRay({640, 360, 0});
  ExpectNear(centre.direction, camera.transform().forward(), 1e-5f);
  // The ray starts on the near plane, not at the camera's position.
  ExpectNear(centre.origin, camera.transform().position() + camera.transform().forward() * camera.nearClipPlane(),
             1e-4f);
  for (Vec3 pixel : {Vec3{0, 0, 0}, Vec3{1280, 720, 0}, Vec3{200, 650, 0}}) {
    const Vec3 back = camera.WorldToScreenPoint(camera.ScreenPointToRay(pixel).GetPoint(25));
    // The projected z is the depth, which the pixel does not carry, so it is zeroed before
    // comparing.
    ExpectNear({back.x, back.y, 0}, pixel, 0.05f);
  }
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraAndIsLookedUpAgainOnceDestroyed) {
  Engine e;
  e.CreateObject("untagged").AddComponent<Camera>();
  GameObject& off = e.CreateObject("off");
  off.setTag("MainCamera");
  Camera& offCamera = off.AddComponent<Camera>();
  // Tagged and created before `first`, so being disabled is all that keeps this camera from being
  // chosen.
  offCamera.setEnabled(false);
  GameObject& first = e.CreateObject("first");
  first.setTag("MainCamera");
  Camera& firstCamera = first.AddComponent<Camera>();

  EXPECT_EQ(Camera::main(), &firstCamera);
  // Asked twice so that a repeated lookup must agree with the first.
  EXPECT_EQ(Camera::main(), &firstCamera);
  e.Destroy(&first);
  e.Step(kStep);
  // The untagged camera and the disabled one are both passed over.
  EXPECT_EQ(Camera::main(), nullptr);

  offCamera.setEnabled(true);
  // The earlier null result must not stick once a camera qualifies.
  EXPECT_EQ(Camera::main(), &offCamera);
  GameObject& replacement = e.CreateObject("replacement");
  replacement.setTag("MainCamera");
  Camera& replacementCamera = replacement.AddComponent<Camera>();
  // The camera component stays enabled; its inactive object alone rules it out.
  off.SetActive(false);
  EXPECT_EQ(Camera::main(), &replacementCamera);
}

}  // namespace
