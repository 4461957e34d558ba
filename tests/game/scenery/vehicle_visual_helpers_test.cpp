// The car's visual helpers: the contact shadow under the car, the field of view an animated camera
// lends the real one, and labels that face the way the camera looks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenery/KZ_SetFOVFromAnim.hpp"
#include "game/scenery/KZ_TextToCameraRotation.hpp"
#include "game/scenery/KZ_VehicleShadow.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using engine::Quat;
using engine::Vec3;

// The same rotation, whichever sign its quaternion carries.
void ExpectSameRotation(Quat got, Quat expected) { EXPECT_NEAR(std::fabs(engine::Dot(got, expected)), 1, 1e-5f); }

// A standard car with the shadow object as its child. The first step lets the helper start, and
// from then on a test changes the car's pose or the helper's fields and reads the shadow a frame
// later.
class VehicleShadow : public ::testing::Test {
 protected:
  VehicleShadow() {
    vehicle::BuildStandardCar(car);
    car.GetComponent<engine::Rigidbody>()->setIsKinematic(true);  // it stays as each case puts it
    shadow.transform().SetParent(&car.transform(), false);
    renderer = &shadow.AddComponent<engine::MeshRenderer>();
    helper = &shadow.AddComponent<KZ_VehicleShadow>();
    e.Step(kFrame);
  }
  // Moves the car and runs one frame, in which the helper places the shadow and switches its
  // renderer for the new pose.
  void Pose(Vec3 position, Quat rotation) {
    car.transform().SetPositionAndRotation(position, rotation);
    e.Step(kFrame);
  }

  // The engine must stay declared before the two objects, because members are initialised in order
  // and both references are made from it.
  engine::Engine e;
  engine::GameObject& car = e.CreateObject("Car");
  engine::GameObject& shadow = e.CreateObject("Shadow");
  engine::MeshRenderer* renderer = nullptr;
  KZ_VehicleShadow* helper = nullptr;
};

TEST_F(VehicleShadow, ShowsOnlyWhileTheCarRollsAndPitchesWithinItsLimits) {
  // The limits apply to quaternion components and not to degrees. With no other turn, a component
  // is the sine of half the angle, so a roll of 0.35 is about 41 degrees and a pitch of 0.4 about
  // 47. The last case follows the roof case to show that a hidden shadow comes back.
  const struct {
    const char* what;
    float x, z;  // of the car's rotation quaternion
    bool shown;
  } cases[] = {{"level", 0, 0, true},           {"rolled to the limit", 0, 0.35f, true},
               {"rolled past it", 0, 0.36f, false}, {"rolled the other way", 0, -0.36f, false},
               {"pitched to the limit", 0.4f, 0, true}, {"nose down past it", 0.41f, 0, false},
               {"on its roof", 0, 1, false},      {"back on its wheels", 0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fourth component is worked out so that the quaternion has length 1. For z = 0.35 it is
    // the root of 0.8775, about 0.937; on the roof it is 0, a half turn.
    Pose({}, {c.x, 0, c.z, std::sqrt(1 - c.x * c.x - c.z * c.z)});
    EXPECT_EQ(renderer->enabled(), c.shown);
  }
}

TEST_F(VehicleShadow, LiesFlatTurnedWithTheCarsYawCentredUnderItBelowTheRearWheels) {
  const vehicle::WheelCollider* rearLeft = car.transform().Find("Wheel RL")->gameObject().GetComponent<vehicle::WheelCollider>();
  ASSERT_NE(rearLeft, nullptr);
  for (const float drop : {0.9f, 0.0f}) {
    // The field is changed while the helper is running, so the new drop has to take effect on the
    // next frame.
    helper->dropBelowWheel = drop;
    for (const float yaw : {0.0f, 30.0f, -120.0f}) {
      SCOPED_TRACE(testing::Message() << "drop " << drop << ", yaw " << yaw);
      // The car stands away from the origin so that a mix-up of local and world positions would
      // show in the checks below.
      Pose({5, 1, -3}, Quat::Euler(0, yaw, 0));
      ExpectSameRotation(shadow.transform().rotation(), Quat::Euler(90, yaw, 0));
      const Vec3 local = shadow.transform().localPosition();
      EXPECT_FLOAT_EQ(local.x, 0);
      EXPECT_FLOAT_EQ(local.z, 0);
      const float wheelMount = rearLeft->transform().localPosition().y;
      // The height is in the car's own space. For example, a wheel mounted at 0.4 with a
      // suspension distance of 0.2 and a drop of 0.9 puts the shadow at 0.4 - 0.4 - 0.9 = -0.9.
      EXPECT_NEAR(local.y, wheelMount - 2 * rearLeft->suspensionDistance - drop, 1e-5f);
    }
  }
  // Lying flat: the quad's local x and y span the ground, its local z points straight down.
  EXPECT_NEAR(engine::Dot(shadow.transform().forward(), -Vec3::Up()), 1, 1e-5f);
}

class CameraHelpers : public ::testing::Test {
 protected:
  engine::Engine e;
};

TEST_F(CameraHelpers, TheRealCameraTakesTheAnimatedFieldOfViewOnlyWhileBelowTheAnimatedOne) {
  engine::GameObject& rig = e.CreateObject("Camera Animation");
  auto& animated = rig.AddComponent<engine::Camera>();
  rig.AddComponent<KZ_SetFOVFromAnim>();
  engine::GameObject& real = e.CreateObject("Main Camera");
  auto& camera = real.AddComponent<engine::Camera>();
  // The parent link is the condition under test: the helper hands its view to the target only
  // while the target hangs below it.
  real.transform().SetParent(&rig.transform());
  rig.GetComponent<KZ_SetFOVFromAnim>()->targetCamera = &camera;

  animated.setFieldOfView(35);
  e.Step(kFrame);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 35);
  // A second value shows that the view is copied again each frame and not just once at the start.
  animated.setFieldOfView(50);
  e.Step(kFrame);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 50);

  real.transform().SetParent(nullptr);
  animated.setFieldOfView(80);
  e.Step(kFrame);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 50) << "moved out from under it, the camera keeps its own view";
  rig.GetComponent<KZ_SetFOVFromAnim>()->targetCamera = nullptr;
  e.Step(kFrame);  // no target, nothing to do
}

TEST_F(CameraHelpers, ALabelFacesTheWayTheMainCameraLooksAndKeepsItWithoutOne) {
  engine::GameObject& eye = e.CreateObject("Main Camera");
  // The label is given no camera. It finds the one to follow by this tag, which is why taking the
  // tag away below is enough to leave it without one.
  eye.setTag(engine::Camera::kMainCameraTag);
  eye.AddComponent<engine::Camera>();
  engine::GameObject& label = e.CreateObject("Name Tag");
  label.AddComponent<KZ_TextToCameraRotation>();
  for (const Quat look : {Quat::Euler(10, 40, 0), Quat::Euler(-5, 200, 0)}) {
    eye.transform().setRotation(look);
    e.Step(kFrame);
    // The label takes over the camera's rotation itself and does not turn towards its position, so
    // the two quaternions must agree.
    ExpectSameRotation(label.transform().rotation(), look);
  }
  eye.setTag("Untagged");
  e.Step(kFrame);
  // The untagged camera now turns elsewhere. A label that still followed it would end at no
  // rotation, but it must keep the last look of -5 and 200 degrees.
  eye.transform().setRotation(Quat::Euler(0, 0, 0));
  e.Step(kFrame);
  ExpectSameRotation(label.transform().rotation(), Quat::Euler(-5, 200, 0));
}

}  // namespace
