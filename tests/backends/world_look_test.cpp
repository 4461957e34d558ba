// The world as the GL device draws it, under a real window: skipped without a display (run under
// xvfb-run -a). Surface textures go up with their whole mip chain, instanced copies land where they
// are placed, and a race's road shows its asphalt's grain rather than one flat colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "backends/gl/texture_cache.hpp"
#include "backends/real_devices.hpp"
#include "backends/sdl/sdl_session.hpp"
#include "content/content.hpp"
#include "content/scenery/surface_textures.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

using namespace engine;

constexpr int kWidth = 640, kHeight = 360;

class WorldLook : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
    ASSERT_TRUE(backends::InstallRealDevices(e, {"Sideways world test", kWidth, kHeight, false}));
  }
  const backends::GlApi& gl() const { return backends::SdlSession::Current()->gl(); }

  // Of the frame just drawn, (x, y) from the bottom-left, in 0..255.
  std::array<int, 3> PixelAt(int x, int y) const {
    std::array<unsigned char, 3> rgb{};
    gl().ReadBuffer(GL_BACK);
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl().ReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return {rgb[0], rgb[1], rgb[2]};
  }

  Engine e;
};

TEST_F(WorldLook, ASurfaceTextureGoesUpWithItsWholeMipChain) {
  content::Register(e);
  backends::TextureCache cache(gl());
  const backends::GpuTexture asphalt = cache.Find(e, content::kAsphaltTexture);
  ASSERT_NE(asphalt.id, 0u);
  EXPECT_FLOAT_EQ(asphalt.tileMetres, content::kAsphaltTileMetres);
  gl().BindTexture(GL_TEXTURE_2D, asphalt.id);
  int level = 0;
  for (int size = content::kSurfaceTextureSize; size >= 1; size /= 2, ++level) {
    GLint width = 0;
    gl().GetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, size) << "mip level " << level;
  }
  EXPECT_EQ(level, 9) << "256 down to 1";
  gl().BindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(cache.Find(e, content::kAsphaltTexture).id, asphalt.id) << "uploaded once";
}

TEST_F(WorldLook, InstancedCopiesStandWhereTheyArePlacedInTheirTints) {
  GameObject& eye = e.CreateObject("Camera");
  eye.setTag(Camera::kMainCameraTag);
  Camera& camera = eye.AddComponent<Camera>();
  camera.setClearFlags(CameraClear::SolidColor);
  camera.setBackgroundColor(Color::Black());
  eye.transform().setPosition({0, 0, -10});
  eye.transform().LookAt({0, 0, 0});
  e.Get<RenderSystem>().settings().ambientLight = Color::White();
  auto white = std::make_shared<Material>("Boxes");
  white->setColor(Color::White());
  // Left red, middle none, right green; the object's own placement lifts them all.
  std::vector<MeshInstance> copies{{{-3, 0, 0}, 0, Vec3::One(), {1, 0, 0, 1}}, {{3, 0, 0}, 45, Vec3::One(), {0, 1, 0, 1}}};
  GameObject& row = e.CreateObject("Row");
  row.transform().setPosition({0, 1, 0});
  auto& boxes = row.AddComponent<MeshInstances>(Primitive::Box({1.5f, 1.5f, 1.5f}), white, copies);
  e.Step(1.0f / 60);
  // At 10 m, with the default 60 degree view, a metre is about 31 pixels at this height.
  const int cx = kWidth / 2, cy = kHeight / 2 + 31;
  const auto left = PixelAt(cx - 3 * 31, cy), middle = PixelAt(cx, cy), right = PixelAt(cx + 3 * 31, cy);
  EXPECT_GT(left[0], 150);
  EXPECT_LT(left[1], 60);
  EXPECT_GT(right[1], 150);
  EXPECT_LT(right[0], 60);
  EXPECT_LT(middle[0] + middle[1] + middle[2], 30) << "nothing between them";
  EXPECT_LT(PixelAt(cx - 3 * 31, kHeight / 2 - 31)[0], 30) << "lifted off the middle of the view with their object";

  boxes.setDrawDistance(6);  // they stand about 10 m off
  e.Step(1.0f / 60);
  EXPECT_LT(PixelAt(cx - 3 * 31, cy)[0], 30) << "past its draw distance a copy is not drawn";
}

TEST_F(WorldLook, AHarbourRaceShowsItsScenery_AndTheRoadItsGrain) {
  content::Register(e);
  vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
  e.LoadScene(content::kHarbourSceneIndex);
  for (int i = 0; i < 600 && !(KZ_GameplayManager::Instance() && KZ_GameplayManager::Instance()->currentPlayerCar()); ++i)
    e.Step(1.0f / 60);
  ASSERT_TRUE(KZ_GameplayManager::Instance() && KZ_GameplayManager::Instance()->currentPlayerCar());
  for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
  EXPECT_FALSE(e.FindAll<MeshInstances>().empty()) << "a device that draws scenery gets it";

  // The road right below the car, between the HUD's corners.
  double sum = 0, square = 0;
  int n = 0;
  std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * 3);
  gl().ReadBuffer(GL_BACK);
  gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int y = kHeight / 50; y < kHeight / 14; ++y) {
    gl().ReadPixels(0, y, kWidth, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    for (int x = kWidth * 2 / 5; x < kWidth * 3 / 5; ++x) {
      const double l = (rgb[static_cast<size_t>(x) * 3] + rgb[static_cast<size_t>(x) * 3 + 1] + rgb[static_cast<size_t>(x) * 3 + 2]) / 3.0;
      sum += l;
      square += l * l;
      ++n;
    }
  }
  const double mean = sum / n, spread = std::sqrt(square / n - mean * mean);
  EXPECT_GT(mean, 8) << "the road is lit";
  EXPECT_GT(spread, 1.0) << "one flat colour would not vary at all";
}

}  // namespace
