// Every catalogue car's contact shadow: at rest it lies flat over the road's paint and under the
// body, centred under the car, casts no planar shadow of its own, and goes when the car rolls over.
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/scenery/KZ_VehicleShadow.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The road's paint is drawn up to this far above the ground's collider (the kerbs'); the patch must
// lie over it to be seen.
constexpr float kHighestPaint = 0.09f;

TEST(ContactShadow, EveryCarsPatchLiesFlatOverTheRoadsPaintUnderItsBodyAndGoesWhenItRollsOver) {
  engine::Engine e;
  content::Register(e);
  const vehicle::testing::TestTrack track = vehicle::testing::BuildTestTrack(e);
  for (const SelectablePlayerCars& entry : KZ_PlayerCars::Instance()->playerCars) {
    SCOPED_TRACE(entry.car->name());
    engine::GameObject& car = e.Instantiate(*entry.car, track.startPosition + engine::Vec3{0, 0.8f, 0},
                                            track.startRotation);
    e.RunFor(2, kFrame);
    engine::Transform* shadow = car.transform().Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->gameObject().GetComponent<KZ_VehicleShadow>(), nullptr);
    const auto* renderer = shadow->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_FALSE(renderer->castShadows());
    EXPECT_EQ(renderer->sharedMaterial()->shaderName(), engine::kContactShadowShader);

    const auto* wheel = car.transform().Find("Wheel RL")->gameObject().GetComponent<vehicle::WheelCollider>();
    ASSERT_TRUE(wheel->isGrounded());
    const float above = shadow->position().y - wheel->hitPoint().y;
    EXPECT_GT(above, kHighestPaint + 0.01f);
    EXPECT_LT(above, 0.25f) << "well under the body";
    const engine::Vec3 under = car.transform().InverseTransformPoint(shadow->position());
    EXPECT_NEAR(under.x, 0, 1e-3f);
    EXPECT_NEAR(under.z, 0, 1e-3f);
    EXPECT_NEAR(engine::Dot(shadow->forward(), -engine::Vec3::Up()), 1, 1e-3f) << "lying flat";

    car.transform().setRotation(car.transform().rotation() * engine::Quat::Euler(0, 0, 90));
    e.Step(kFrame);
    EXPECT_FALSE(renderer->enabled()) << "a car on its side shows no patch";
    e.Destroy(&car);
    e.Step(kFrame);
  }
}

}  // namespace
