// The showroom camera: the slow turn in game time, drags, the vertical limits, smoothing in unscaled
// time, a missing target; and the drag area that feeds it.
#include "game/menu/KZ_ShowroomCamera.hpp"

#include <gtest/gtest.h>

#include "game/menu/KZ_UIMobileDrag.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShowroomCameraTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::GameObject& spot = e.CreateObject("Spot");
  engine::GameObject& cameraObject = e.CreateObject("Camera");
  // Attach reads spot and cameraObject, and members are initialised in the order they are
  // declared, so this one has to stay below both.
  KZ_ShowroomCamera& camera = Attach();

  KZ_ShowroomCamera& Attach() {
    auto& added = cameraObject.AddComponent<KZ_ShowroomCamera>();
    added.target = &spot;
    return added;
  }
  // Works out the resting place independently of the smoothing: the offset (0, 0, -distance) is
  // turned by the limited vertical angle and the free horizontal one, then added to the target's
  // position.
  engine::Vec3 Wanted() const {
    return spot.transform().position() +
           engine::Quat::Euler(camera.ClampAngle(camera.orbitY, camera.minY, camera.maxY), camera.orbitX, 0) *
               engine::Vec3{0, 0, -camera.distance};
  }
};

TEST_F(ShowroomCameraTest, TurnsFiveDegreesASecondOfGameTimeAndStopsWhenTimeDoes) {
  e.RunFor(2, kFrame);
  // Two seconds at five degrees each make 10. The later checks expect the same 10, since neither a
  // switched-off rotation nor stopped time may add to it.
  EXPECT_NEAR(camera.orbitX, 10, 0.1f);
  camera.ToggleAutoRotation(false);
  e.RunFor(1, kFrame);
  EXPECT_NEAR(camera.orbitX, 10, 0.1f);
  camera.ToggleAutoRotation(true);
  e.time().setTimeScale(0);
  e.RunFor(1, kFrame);
  EXPECT_NEAR(camera.orbitX, 10, 0.1f);
}

TEST_F(ShowroomCameraTest, DragsTurnTheOrbitDraggingUpLowersIt) {
  engine::GameObject& area = e.CreateObject("Drag Area");
  auto& drag = area.AddComponent<KZ_UIMobileDrag>();
  ASSERT_EQ(drag.showroomCamera.get(), &camera);
  engine::PointerEventData moved;
  moved.delta = {100, 0};
  drag.OnDrag(moved);
  EXPECT_FLOAT_EQ(camera.orbitX, 20);
  moved.delta = {0, 25};
  drag.OnDrag(moved);
  // The sideways drag of 100 gave 20 degrees, a fifth of a degree per unit, so 25 units up take 5
  // degrees off.
  EXPECT_FLOAT_EQ(camera.orbitY, -5);
}

TEST_F(ShowroomCameraTest, ClampAngleWrapsOnceThenLimits) {
  // 725 loses a single turn and becomes 365, hence 35; taking off both turns would leave 5. -370
  // becomes -10 and is raised to 5.
  const struct {
    float angle, result;
  } cases[] = {{50, 35}, {-370, 5}, {20, 20}, {370, 10}, {-10, 5}, {725, 35}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(KZ_ShowroomCamera::ClampAngle(c.angle, 5, 35), c.result) << c.angle;
  EXPECT_FLOAT_EQ(KZ_ShowroomCamera::ClampAngle(-370, -360, 360), -10);
}

TEST_F(ShowroomCameraTest, SmoothingSettlesTheCameraBehindTheTargetEvenWithTimeStopped) {
  spot.transform().setPosition({3, 1, -2});
  camera.orbitY = 50;  // kept within the limits as the camera moves
  e.time().setTimeScale(0);
  e.RunFor(2, kFrame);
  EXPECT_FLOAT_EQ(camera.orbitY, 35);
  EXPECT_LT((cameraObject.transform().position() - Wanted()).Length(), 0.01f);
  // It looks at the target along its view direction.
  const engine::Vec3 toTarget = (spot.transform().position() - cameraObject.transform().position()).Normalized();
  EXPECT_GT(engine::Dot(cameraObject.transform().forward(), toTarget), 0.999f);

  camera.smooth = false;
  camera.orbitX = 90;
  e.Step(kFrame);
  EXPECT_LT((cameraObject.transform().position() - Wanted()).Length(), 1e-3f);
}

TEST_F(ShowroomCameraTest, WithoutATargetItWarnsOnceAndSwitchesItselfOff) {
  engine::LogCapture log;
  camera.target = nullptr;
  // Three frames give a repeated warning the chance to show; the count stays at one because the
  // component is disabled after the first.
  e.RunFrames(3, kFrame);
  EXPECT_FALSE(camera.enabled());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Camera target not found!"));
}

}  // namespace
