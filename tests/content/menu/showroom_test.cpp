// The showroom in the game's own menu scene: a closed, lit room with no sky, whose camera frames the
// shown car in the middle of the screen, and beside the garage's open panel in the width the panel
// and the class buttons leave free, at every window size, never leaving the room.
#include "content/menu/showroom_stage.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/menu/KZ_ShowroomCamera.hpp"
#include "game/menu/menu_fixture.hpp"

namespace {

class ShowroomTest : public MenuTest {
 protected:
  ShowroomTest() {
    auto device = std::make_unique<engine::NullWindowDevice>();
    window = device.get();
    e.Get<engine::DisplaySystem>().SetDevice(std::move(device));
  }
  void Screen(int width, int height) {
    window->state().width = width;
    window->state().height = height;
    e.Get<engine::UiSystem>().screen() = {width, height};
  }
  // Where the spot the cars stand on lands across the screen, 0..1.
  float SpotAcross() {
    const engine::Camera* camera = engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    return camera ? camera->WorldToViewportPoint(Object("Showroom Spot").transform().position()).x : -1;
  }
  float Across(const char* part, bool rightEdge) {
    const engine::Rect rect = engine::ScreenRect(Object(part));
    return (rightEdge ? rect.xMax() : rect.x) / static_cast<float>(e.Get<engine::UiSystem>().screen().width);
  }
  // The camera, turned all round at its lowest and highest, stays inside the walls and under the ceiling.
  void ExpectInsideTheRoomAllRound() {
    auto& orbit = *engine::Camera::main()->GetComponent<KZ_ShowroomCamera>();
    orbit.smooth = false;
    for (float pitch : {orbit.minY, orbit.maxY})
      for (float yaw = 0; yaw < 360; yaw += 30) {
        orbit.orbitX = yaw;
        orbit.orbitY = pitch;
        e.Step(kFrame);
        const engine::Vec3 at = orbit.transform().position();
        EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), content::kShowroomHalfSize - 1) << yaw << ", " << pitch;
        EXPECT_LT(at.y, content::kShowroomHeight - 0.5f) << yaw << ", " << pitch;
        EXPECT_GT(at.y, 0.5f) << yaw << ", " << pitch;
      }
    orbit.smooth = true;
  }

  engine::NullWindowDevice* window = nullptr;
};

TEST_F(ShowroomTest, AClosedRoomLitByItsOwnLampsWithNoSky) {
  OpenMenu();
  const engine::RenderSettings& settings = e.Get<engine::RenderSystem>().settings();
  EXPECT_EQ(settings.skybox, nullptr);
  ASSERT_NE(settings.sun.get(), nullptr);
  EXPECT_EQ(engine::Camera::main()->clearFlags(), engine::CameraClear::SolidColor) << "no sky pass behind the walls";
  for (const char* part : {"Floor", "Turntable", "Walls", "Ceiling", "Ceiling Light", "Title Sign"})
    EXPECT_TRUE(Shown(part)) << part;
  // The glowing pieces stand for the lamps the room does without; blended, they would glow at their
  // dimmed colour's alpha.
  size_t glowing = 0;
  for (const engine::MeshRenderer* piece : Object("Showroom").GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Material& m = *piece->sharedMaterial();
    const engine::Color glow = m.GetColor(engine::kEmissionColorProperty);
    if (glow.r + glow.g + glow.b <= 0) continue;
    ++glowing;
    EXPECT_TRUE(m.color().a >= 1 || m.shaderName() == engine::kOpaqueShader) << piece->objectName();
  }
  EXPECT_GE(glowing, 5u);
}

TEST_F(ShowroomTest, TheCarIsFramedInTheMiddleAndBesideTheGaragesOpenPanelAtEveryWindowSize) {
  const struct {
    int width, height;
  } sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    Screen(size.width, size.height);
    OpenMenu();
    e.RunFor(2, kFrame);
    EXPECT_NEAR(SpotAcross(), 0.5f, 0.01f) << "the showroom's car in the middle";

    Click("Modify Button");
    for (const char* panel : {"Paint Panel", "Upgrades Panel"}) {
      Click(std::string(panel).replace(std::string(panel).find(" Panel"), 6, " Button"));
      e.RunFor(1, kFrame);
      ASSERT_TRUE(Shown(panel));
      const float from = Across("Class Buttons", true), to = Across(panel, false);
      ASSERT_LT(from, to);
      EXPECT_NEAR(SpotAcross(), (from + to) / 2, 0.02f) << panel;
    }
    ExpectInsideTheRoomAllRound();

    Click("Garage Back Button");
    e.RunFor(1, kFrame);
    EXPECT_NEAR(SpotAcross(), 0.5f, 0.01f) << "back in the middle once the garage closes";
  }
}

}  // namespace
