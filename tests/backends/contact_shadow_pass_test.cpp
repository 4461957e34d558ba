// The contact shadow in a real window: a catalogue car resting on a light floor darkens the floor
// round its body, most at the body's edge and not at all a metre out, with the planar shadows off.
#include "backends/gl/contact_shadow_pass.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/real_devices.hpp"
#include "backends/screenshot.hpp"
#include "content/content.hpp"
#include "content/scene_objects.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/engine/engine.hpp"
#include "support/ppm_file.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::Vec3;

TEST(WindowedContactShadow, DarkensTheFloorRoundTheCarFadingOutWithinAMetre) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
  engine::Engine e;
  if (!backends::InstallRealDevices(e, backends::WindowOptions{})) GTEST_SKIP() << "the window did not open";
  content::Register(e);
  engine::Scene& scene = e.activeScene();
  engine::GameObject& floor = content::Place(scene, "Floor", {0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>(Vec3{60, 1, 60});
  content::Paint(floor, engine::Primitive::Box({60, 1, 60}), {0.85f, 0.85f, 0.85f, 1}, "Floor");
  e.Get<engine::RenderSystem>().settings().ambientLight = engine::Color::White();
  e.Get<engine::DisplaySystem>().quality().setShadows(false);  // only the contact shadow darkens
  const auto& car = *KZ_PlayerCars::Instance()->playerCars.at(0).car;
  e.Instantiate(car, {0, 0.8f, 0});
  engine::GameObject& eye = content::Place(scene, "Camera", {0, 14, 0}, engine::Quat::Euler(90, 0, 0));
  eye.setTag(engine::Camera::kMainCameraTag);
  auto& camera = eye.AddComponent<engine::Camera>();
  e.RunFor(2, 1.0f / 60);  // the car settles on its springs

  test_support::TempDir dir{"sideways-contact-shadow"};
  const std::string shot = dir.File("contact.ppm");
  ASSERT_TRUE(backends::SaveScreenshot(shot));
  const test_support::PpmImage image = test_support::ReadPpm(shot);
  auto floorAt = [&](Vec3 world) {
    const Vec3 at = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(at.x), y = image.height - 1 - static_cast<int>(at.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
    return (image.bytes[i] + image.bytes[i + 1] + image.bytes[i + 2]) / (3 * 255.0f);
  };
  const float halfWidth = 0.9f;  // of the first car's body, near enough
  const float open = floorAt({halfWidth + 3, 0, 0});
  const float atTheEdge = floorAt({halfWidth + 0.08f, 0, 0});
  const float further = floorAt({halfWidth + 0.3f, 0, 0});
  const float beyond = floorAt({halfWidth + 1, 0, 0});
  ASSERT_GT(open, 0.5f) << "the lit floor is not where the test looks";
  EXPECT_LT(atTheEdge, open * 0.7f) << "no patch beside the car: " << atTheEdge << " against " << open;
  EXPECT_LT(atTheEdge, further) << "the patch fades outwards";
  EXPECT_LT(further, open);
  EXPECT_NEAR(beyond, open, 0.01f) << "a metre out the floor is clear";
}

}  // namespace
