// The sky under a real window: skipped without a display (run under xvfb-run -a). It fills only what
// opaque meshes leave, follows the sky material's exposure, and see-through meshes blend over it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "backends/real_devices.hpp"
#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/engine.hpp"

namespace {

using namespace engine;

class SkyPass : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
    ASSERT_TRUE(backends::InstallRealDevices(e, {"Sideways sky test", 320, 180, false}));
    GameObject& eye = e.CreateObject("Camera");
    eye.setTag(Camera::kMainCameraTag);
    eye.AddComponent<Camera>();
    eye.transform().setPosition({0, 1, 0});
    eye.transform().LookAt({0, 1, 10});
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().setRotation(Quat::Euler(50, 180, 0));
    RenderSettings& settings = e.Get<RenderSystem>().settings();
    settings.sun = &sun.AddComponent<Light>(LightType::Directional);
    settings.skybox = std::make_shared<Material>("Sky", "Skybox/Procedural");

    // Above the horizon, left of the middle an opaque red box, right of it a half see-through white one.
    auto red = std::make_shared<Material>("Red");
    red->setColor({1, 0, 0});
    GameObject& opaque = e.CreateObject("Opaque");
    opaque.AddComponent<MeshRenderer>(Primitive::Box({1, 1, 0.1f}), red);
    opaque.transform().setPosition({-1.5f, 2.5f, 5});
    auto glass = std::make_shared<Material>("Glass");
    glass->setColor({1, 1, 1, 0.5f});
    GameObject& see = e.CreateObject("Glass");
    see.AddComponent<MeshRenderer>(Primitive::Box({1, 1, 0.1f}), glass);
    see.transform().setPosition({1.5f, 2.5f, 5});
  }

  // Of the frame just drawn, in 0..255; (x, y) from the bottom-left.
  static std::array<int, 3> PixelAt(int x, int y) {
    const backends::GlApi& gl = backends::SdlSession::Current()->gl();
    std::array<unsigned char, 3> rgb{};
    gl.ReadBuffer(GL_BACK);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return {rgb[0], rgb[1], rgb[2]};
  }

  std::array<std::array<int, 3>, 3> Frame(float exposure) {
    e.Get<RenderSystem>().settings().skybox->SetFloat("_Exposure", exposure);
    e.Step(1.0f / 60);
    // The boxes sit about 40 pixels either side of the middle, 50 above it; the open sky higher up.
    return {PixelAt(120, 140), PixelAt(200, 140), PixelAt(160, 170)};
  }

  Engine e;
};

TEST_F(SkyPass, FillsWhatOpaqueMeshesLeaveAtItsExposureUnderSeeThroughOnes) {
  const auto [opaqueLit, glassLit, skyLit] = Frame(1);
  const auto [opaqueDark, glassDark, skyDark] = Frame(0);
  EXPECT_GT(skyLit[2], 150) << "a blue sky at exposure 1";
  EXPECT_GT(skyLit[2], skyLit[0]);
  EXPECT_LE(skyDark[0] + skyDark[1] + skyDark[2], 3) << "black at exposure 0";
  EXPECT_EQ(opaqueLit, opaqueDark) << "no sky behind an opaque mesh";
  EXPECT_GT(opaqueLit[0], opaqueLit[2] + 50);
  EXPECT_GT(glassLit[2], glassDark[2] + 40) << "the sky shows through the see-through mesh";
  EXPECT_GT(glassDark[0] + glassDark[1] + glassDark[2], 60) << "which still draws over the black sky";
}

}  // namespace
