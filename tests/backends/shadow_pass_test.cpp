// The moving bodies' shadows: the flattening along the light, and in a real window a box on the
// ground darkening the ground beside it only while shadows are switched on and in range.
#include "backends/gl/shadow_pass.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/real_devices.hpp"
#include "backends/screenshot.hpp"
#include "content/scene_objects.hpp"
#include "platform/engine/engine.hpp"
#include "support/ppm_file.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::Vec3;
using engine::Vec4;

// The matrix is projective, so w can come out other than 1 and the point is only found after
// dividing by it.
Vec3 Flattened(const engine::Mat4& m, Vec3 p) {
  const Vec4 v = m * Vec4{p.x, p.y, p.z, 1};
  return {v.x / v.w, v.y / v.w, v.z / v.w};
}

// Each expected point is where the line through the start point along the light meets the plane.
// With the sun at 45 degrees, (0, 2, 0) is 2 above the ground and so slides 2 along z as it drops,
// to (0, 0, 2). On the slope x + y = 0 a vertical light takes (1, 1, 0) straight down to (1, -1,
// 0).
TEST(PlanarShadow, PointsGoAlongTheLightOntoThePlane) {
  struct Case {
    const char* what;
    Vec3 normal, point, toLight, from, expected;
  };
  // Keeps the slanted directions at unit length: 0.5 + 0.5 = 1.
  const float r = std::sqrt(0.5f);
  for (const Case& c : {Case{"overhead sun", {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {2, 3, 4}, {2, 0, 4}},
                        Case{"sun at 45 degrees", {0, 1, 0}, {0, 0, 0}, {0, r, -r}, {0, 2, 0}, {0, 0, 2}},
                        Case{"raised ground", {0, 1, 0}, {0, 0.5f, 0}, {0, 1, 0}, {1, 2, 1}, {1, 0.5f, 1}},
                        Case{"a point on the plane stays", {0, 1, 0}, {0, 0, 0}, {r, r, 0}, {3, 0, 1}, {3, 0, 1}},
                        Case{"a slope", {r, r, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}}}) {
    SCOPED_TRACE(c.what);
    const Vec3 got = Flattened(backends::PlanarShadowMatrix(c.normal, c.point, c.toLight), c.from);
    EXPECT_NEAR(engine::Distance(got, c.expected), 0, 1e-4f);
  }
}

class WindowedShadows : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
  }

  // The ground's brightness at (0, 0, 1.2), beside a box resting at the origin (a moving body, or
  // one copy of a scenery kind), with the sun low in the south so that the box's shadow falls there.
  float GroundBesideTheBox(bool shadows, float shadowDistance, bool scenery = false) {
    // Each call builds its own engine and scene, so two readings differ only through the
    // arguments.
    engine::Engine e;
    if (!backends::InstallRealDevices(e, backends::WindowOptions{})) {
      // GTEST_SKIP returns void and cannot stand in a function that returns a float, so the
      // failure is left in this flag. A test must look at it after its first call, before it uses
      // the 0.
      ready = false;
      return 0;
    }
    engine::Scene& scene = e.activeScene();
    // One unit thick and centred at -0.5, so its top is the plane y = 0 that the box stands on.
    engine::GameObject& ground = content::Place(scene, "Ground", {0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(Vec3{40, 1, 40});
    content::Paint(ground, engine::Primitive::Box({40, 1, 40}), {0.8f, 0.8f, 0.8f, 1}, "Ground");
    if (scenery) {
      auto paint = std::make_shared<engine::Material>("Box");
      paint->setColor({0.2f, 0.3f, 0.9f, 1});
      // The copy's own offset puts it where the moving box would stand, so both kinds are measured
      // at the same spot.
      content::Place(scene, "Boxes", {})
          .AddComponent<engine::MeshInstances>(engine::Primitive::Box({1, 1, 1}), paint,
                                               std::vector<engine::MeshInstance>{{{0, 0.5f, 0}}});
    } else {
      engine::GameObject& box = content::Place(scene, "Box", {0, 0.5f, 0});
      box.AddComponent<engine::BoxCollider>(Vec3{1, 1, 1});
      box.AddComponent<engine::Rigidbody>();
      content::Paint(box, engine::Primitive::Box({1, 1, 1}), {0.2f, 0.3f, 0.9f, 1}, "Box");
    }
    // At 45 degrees a shadow is as long as its caster is high. The box ends at z = 0.5 and is 1
    // high, so its shadow reaches z = 1.5 and covers the measured point at 1.2.
    auto& sun = content::Place(scene, "Sun", {}, engine::Quat::Euler(45, 0, 0))
                    .AddComponent<engine::Light>(engine::LightType::Directional);
    e.Get<engine::RenderSystem>().settings().sun = &sun;
    // Looking straight down from z = 0.6, the camera sees the ground at z = 1.2 clear of the box.
    // It is about 8.5 from the box's centre, which lies between the shadow distances 5 and 50 that
    // the tests pass.
    engine::GameObject& eye = content::Place(scene, "Camera", {0, 9, 0.6f}, engine::Quat::Euler(90, 0, 0));
    eye.setTag(engine::Camera::kMainCameraTag);
    auto& camera = eye.AddComponent<engine::Camera>();
    engine::QualitySettings& quality = e.Get<engine::DisplaySystem>().quality();
    // Both settings go in before the frames run, so that the saved frame is drawn with them.
    quality.setShadows(shadows);
    quality.setShadowDistance(shadowDistance);
    e.RunFrames(5, 1.0f / 60);
    // The name leaves out the shadow distance, so two calls may share a file; each reads its
    // picture back before it returns.
    const std::string shot =
        dir.File(std::string(scenery ? "scenery" : "body") + "shadows" + (shadows ? "1" : "0") + ".ppm");
    EXPECT_TRUE(backends::SaveScreenshot(shot));
    const test_support::PpmImage image = test_support::ReadPpm(shot);
    const Vec3 at = camera.WorldToScreenPoint({0, 0, 1.2f});
    // Screen points count up from the bottom while the picture's rows run from the top: in a
    // picture 600 high, y = 100 is row 499.
    const int x = static_cast<int>(at.x), y = image.height - 1 - static_cast<int>(at.y);
    // No real brightness is negative, so a -1 from the run without shadows fails the tests' check
    // for lit ground.
    if (image.width == 0 || x < 0 || y < 0 || x >= image.width || y >= image.height) return -1;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
    // The mean of the three channels, scaled to 0..1: bytes of 204, 204, 204 give 0.8.
    return (image.bytes[i] + image.bytes[i + 1] + image.bytes[i + 2]) / (3 * 255.0f);
  }

  test_support::TempDir dir{"sideways-shadows"};
  bool ready = true;
};

TEST_F(WindowedShadows, ABodyDarkensTheGroundOnlyWhileShadowsAreOnAndInRange) {
  const float off = GroundBesideTheBox(false, 50);
  if (!ready) GTEST_SKIP() << "the window did not open";
  const float on = GroundBesideTheBox(true, 50);
  const float outOfRange = GroundBesideTheBox(true, 5);  // the camera is 9 m off
  ASSERT_GT(off, 0.2f) << "the lit ground is not where the test looks";
  // Measured against the unshadowed run, not a fixed value: with the lit ground at 0.6 the shadow
  // must bring it below 0.45.
  EXPECT_LT(on, off * 0.75f) << "no shadow beside the box: " << on << " against " << off;
  EXPECT_NEAR(outOfRange, off, 0.02f) << "a body beyond the shadow distance casts none";
}

TEST_F(WindowedShadows, SceneryCopiesDarkenTheGroundWhileShadowsAreOn) {
  const float off = GroundBesideTheBox(false, 50, true);
  if (!ready) GTEST_SKIP() << "the window did not open";
  const float on = GroundBesideTheBox(true, 50, true);
  ASSERT_GT(off, 0.2f) << "the lit ground is not where the test looks";
  EXPECT_LT(on, off * 0.75f) << "no shadow beside the copy: " << on << " against " << off;
}

}  // namespace
