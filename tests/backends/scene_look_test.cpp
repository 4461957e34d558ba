/*
 * Checks how scene settings and light components become the values the sky and lighting are drawn
 * with. SkyFor takes the render settings and an optional sun light and returns rotation, exposure,
 * sun direction and sun colour, so those tests need no window. GatherLights picks the sun and
 * collects the local lights that shine, and NearestLights then cuts that list down for one camera
 * position. The SceneLights fixture starts each test with an empty engine and default settings.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "backends/gl/scene_lights.hpp"
#include "backends/gl/sky_parameters.hpp"
#include "platform/engine/engine.hpp"

namespace {

using engine::Vec3;

// Heading around the vertical axis: 0 along +Z and 90 along +X. The result lies between -180 and
// 180, so the difference of two yaws has to be wrapped before it is compared.
float YawOf(Vec3 d) { return std::atan2(d.x, d.z) * engine::kRadToDeg; }

TEST(SkyParameters, ReadsRotationAndExposureFromTheSkyMaterial) {
  struct Case {
    const char* what;
    float rotation;
    float exposure;  // NaN: left unset
    float expectRotation, expectExposure;
  };
  const float unset = std::numeric_limits<float>::quiet_NaN();
  // Rotations are expected back within one turn, 450 - 360 = 90 and -90 + 360 = 270, and exposures
  // held between 0 and kMaxSkyExposure. An unset exposure must come back as 1.
  const Case cases[] = {
      {"plain", 30, 1.3f, 30, 1.3f},
      {"past a full turn", 450, unset, 90, 1},
      {"backwards", -90, 0.5f, 270, 0.5f},
      {"negative exposure", 0, -2, 0, 0},
      {"blinding exposure", 0, 100, 0, backends::kMaxSkyExposure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::RenderSettings settings;
    settings.skybox = std::make_shared<engine::Material>("Sky", "Skybox/Procedural");
    settings.skybox->SetFloat("_Rotation", c.rotation);
    // NaN never equals itself, so isnan is the test for the unset marker. Skipping the call leaves
    // the property absent, which is what exercises the default.
    if (!std::isnan(c.exposure)) settings.skybox->SetFloat("_Exposure", c.exposure);
    const backends::SkyParameters sky = backends::SkyFor(settings, nullptr);
    EXPECT_FLOAT_EQ(sky.rotationDegrees, c.expectRotation);
    EXPECT_FLOAT_EQ(sky.exposure, c.expectExposure);
  }
  const backends::SkyParameters bare = backends::SkyFor({}, nullptr);
  EXPECT_FLOAT_EQ(bare.rotationDegrees, 0) << "no sky material";
  EXPECT_FLOAT_EQ(bare.exposure, 1);
}

TEST(SkyParameters, TheSunLightPlacesTheSunElseItTurnsWithTheSky) {
  engine::RenderSettings settings;
  settings.skybox = std::make_shared<engine::Material>("Sky");
  const backends::SkyParameters still = backends::SkyFor(settings, nullptr);
  EXPECT_GT(still.sunDirection.y, 0.3f) << "the default sun is above the horizon";
  settings.skybox->SetFloat("_Rotation", 40);
  const backends::SkyParameters turned = backends::SkyFor(settings, nullptr);
  // The remainder brings the difference into -180..180, so a turn from 170 to -150 counts as 40
  // and not as -320.
  EXPECT_NEAR(std::remainder(YawOf(turned.sunDirection) - YawOf(still.sunDirection), 360.0f), 40, 1e-3f);
  EXPECT_NEAR(turned.sunDirection.y, still.sunDirection.y, 1e-5f);

  engine::Engine e;
  auto& sun = e.CreateObject("Sun").AddComponent<engine::Light>(engine::LightType::Directional);
  sun.transform().setRotation(engine::Quat::Euler(50, -30, 0));
  sun.setColor({1, 0.5f, 0.25f});
  sun.setIntensity(2);
  const backends::SkyParameters lit = backends::SkyFor(settings, &sun);
  // A light's forward is the way its rays travel, so the sun in the sky stands along the opposite
  // direction. The settings still carry the 40 degree rotation, which must not move it.
  EXPECT_NEAR(engine::Distance(lit.sunDirection, -sun.transform().forward()), 0, 1e-5f)
      << "the sky's sun sits where the light comes from, whatever the rotation";
  // Intensity multiplies the colour channels, {1, 0.5, 0.25} times 2, while alpha stays 1.
  EXPECT_EQ(lit.sunColor, (engine::Color{2, 1, 0.5f, 1}));
}

class SceneLights : public ::testing::Test {
 protected:
  engine::Light& Add(const char* name, engine::LightType type, Vec3 at = {}, float range = 10) {
    auto& light = e.CreateObject(name).AddComponent<engine::Light>(type);
    light.transform().setPosition(at);
    light.setRange(range);
    return light;
  }
  engine::Engine e;
  engine::RenderSettings settings;
};

TEST_F(SceneLights, TheSettingsSunWinsThenTheFirstShiningDirectionalLight) {
  auto& first = Add("Moon", engine::LightType::Directional);
  auto& chosen = Add("Sun", engine::LightType::Directional);
  settings.sun = &chosen;
  EXPECT_EQ(backends::GatherLights(e, settings).sun, &chosen);
  chosen.setEnabled(false);
  EXPECT_EQ(backends::GatherLights(e, settings).sun, &first) << "a switched-off sun gives way";
  first.setIntensity(0);
  EXPECT_EQ(backends::GatherLights(e, settings).sun, nullptr);
}

TEST_F(SceneLights, KeepsTheLocalLightsThatReachNearestTheCamera) {
  auto& headlight = Add("Headlight", engine::LightType::Spot, {0, 0, 5}, 20);
  headlight.setSpotAngle(60);
  for (int i = 0; i < 12; ++i)
    Add("Lamp", engine::LightType::Point, {0, 0, 20.0f + 10.0f * static_cast<float>(i)}, 5);
  // This light and the next stand closer to the camera than any other, so they would head the
  // nearest list if the gathering let them through. That leaves the headlight and 12 lamps, 13 in
  // all.
  Add("Off", engine::LightType::Point, {0, 0, 1}).gameObject().SetActive(false);
  Add("Dark", engine::LightType::Point, {0, 0, 1}).setIntensity(0);

  const backends::SceneLights lights = backends::GatherLights(e, settings);
  EXPECT_EQ(lights.local.size(), 13u) << "every shining local light is a candidate";
  const auto nearest = backends::NearestLights(lights.local, {});
  ASSERT_EQ(nearest.size(), backends::kMaxLocalLights);
  EXPECT_TRUE(nearest[0].spot);
  // The spot angle is the full cone, so 60 degrees gives a half angle of 30.
  EXPECT_NEAR(nearest[0].cosHalfAngle, std::cos(30 * engine::kDegToRad), 1e-6f);
  EXPECT_EQ(nearest[0].direction, Vec3::Forward());
  float farthest = 0;
  for (const auto& l : nearest) farthest = std::max(farthest, l.position.z);
  // Lamp i stands at z = 20 + 10i, so the seventh, i = 6, is at 80.
  EXPECT_FLOAT_EQ(farthest, 20 + 10 * 6) << "the seven nearest lamps and the headlight";
}

}  // namespace
