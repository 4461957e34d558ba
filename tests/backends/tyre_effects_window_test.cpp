// The tyre smoke and skid marks as a player sees them: the Coupe on a plain grey ground, seen from
// above in a real window (skipped without a display), shows pale smoke and dark marks mid-slide and
// neither on a straight run. Set SIDEWAYS_SCREENSHOT_DIR to keep the two frames for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/real_devices.hpp"
#include "backends/screenshot.hpp"
#include "content/content.hpp"
#include "content/scene_objects.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "support/ppm_file.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCarClearance = 2.6f;// m round the car's middle the counts leave out

int Luma(const test_support::PpmImage& image, size_t pixel) {
  const unsigned char* p = &image.bytes[pixel * 3];
  return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

// Away from the car itself (its paint and windows are pale or dark too, whichever way it faces):
// pixels well above the ground's brightness (the picture's median), and pixels of thin dark lines,
// darker than the picture a few pixels to either side, which smoke drawn over them does not hide.
struct Tally {
  size_t pale = 0, lines = 0;
};

// `carX`, `carY` in pixels from the picture's top left; `clear` the radius round them left out.
Tally Count(const test_support::PpmImage& image, int carX, int carY, int clear) {
  const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  std::vector<int> lumas(pixels);
  for (size_t i = 0; i < pixels; ++i) lumas[i] = Luma(image, i);
  std::vector<int> sorted = lumas;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(pixels / 2), sorted.end());
  const int ground = sorted[pixels / 2];
  const auto at = [&](int x, int y) {
    return lumas[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
  };
  constexpr int kBeside = 6;  // px: wider than a mark seen from above
  Tally tally;
  for (int y = kBeside; y < image.height - kBeside; ++y)
    for (int x = kBeside; x < image.width - kBeside; ++x) {
      if ((x - carX) * (x - carX) + (y - carY) * (y - carY) < clear * clear) continue;
      const int luma = at(x, y);
      tally.pale += luma > ground + 15 ? 1 : 0;
      const int across = std::min(at(x - kBeside, y), at(x + kBeside, y));
      const int along = std::min(at(x, y - kBeside), at(x, y + kBeside));
      tally.lines += luma < across - 15 || luma < along - 15 ? 1 : 0;
    }
  return tally;
}

class WindowedTyreEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
  }

  // Cruises up to speed, then either goes on straight or throws the car sideways, and takes the
  // picture from above the car as it is.
  Tally Drive(bool slide) {
    engine::Engine e;
    if (!backends::InstallRealDevices(e, {"Sideways tyre effects test", 640, 360, false})) {
      ready = false;
      return {};
    }
    content::Register(e);
    const vehicle::testing::TestTrack track = vehicle::testing::BuildTestTrack(e);
    content::Paint(*track.ground, engine::Primitive::Plane(400, 400), {0.5f, 0.5f, 0.5f, 1}, "Ground")
        .setCastShadows(false);
    engine::Scene& scene = e.activeScene();
    auto& sun = content::Place(scene, "Sun", {}, engine::Quat::Euler(60, 30, 0))
                    .AddComponent<engine::Light>(engine::LightType::Directional);
    e.Get<engine::RenderSystem>().settings().sun = &sun;
    e.Get<engine::RenderSystem>().settings().ambientLight = {0.4f, 0.4f, 0.4f, 1};
    e.Get<engine::DisplaySystem>().quality().setShadows(false);
    engine::GameObject& eye = content::Place(scene, "Camera", {}, engine::Quat::Euler(90, 0, 0));
    eye.setTag(engine::Camera::kMainCameraTag);
    auto& camera = eye.AddComponent<engine::Camera>();

    const auto coupe = std::dynamic_pointer_cast<engine::Template>(e.Get<engine::Resources>().Load("Player Cars/Coupe"));
    auto* car = e.Instantiate(*coupe, track.startPosition, track.startRotation).GetComponent<vehicle::VehicleController>();
    vehicle::HeldInputs driver;
    car->SetDriver(&driver);
    driver.inputs.throttle = 0.6f;
    const auto follow = [&](float seconds) {
      for (float t = 0; t < seconds; t += kFrame) {
        eye.transform().setPosition(car->transform().position() + engine::Vec3{0, 11, 0});
        e.Step(kFrame);
      }
    };
    follow(7);
    if (slide) {
      driver.inputs.handbrake = 1;
      driver.inputs.steer = 1;
    }
    follow(0.8f);
    const std::string shot = dir.File(slide ? "sliding.ppm" : "straight.ppm");
    EXPECT_TRUE(backends::SaveScreenshot(shot));
    if (const char* keep = std::getenv("SIDEWAYS_SCREENSHOT_DIR"))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / std::filesystem::path(shot).filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    const test_support::PpmImage image = test_support::ReadPpm(shot);
    const engine::Vec3 at = camera.WorldToScreenPoint(car->transform().position());
    const engine::Vec3 metreAway = camera.WorldToScreenPoint(car->transform().position() + engine::Vec3{1, 0, 0});
    const float pixelsPerMetre = std::abs(metreAway.x - at.x);
    return Count(image, static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y),
                 static_cast<int>(kCarClearance * pixelsPerMetre));
  }

  test_support::TempDir dir{"sideways-tyre-effects"};
  bool ready = true;
};

TEST_F(WindowedTyreEffects, ASlideShowsSmokeAndMarksWhereAStraightRunShowsNone) {
  const Tally straight = Drive(false);
  if (!ready) GTEST_SKIP() << "the window did not open";
  const Tally sliding = Drive(true);
  const size_t frame = 640 * 360;
  EXPECT_LT(straight.pale, frame / 500) << "no smoke on a straight run: " << straight.pale;
  EXPECT_GT(sliding.pale, frame / 100) << "pale smoke round the sliding car";
  EXPECT_LT(straight.lines, frame / 1000) << "no marks on a straight run: " << straight.lines;
  EXPECT_GT(sliding.lines, frame / 400) << "dark marks behind the sliding tyres";
}

}  // namespace
