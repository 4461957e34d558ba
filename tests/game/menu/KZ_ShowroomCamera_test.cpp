// The showroom camera: the slow turn in game time, drags, the vertical limits, smoothing in unscaled
// time, a missing target; the drag area that feeds it; and the car framed beside the interface's
// side panels at every window size.
#include "game/menu/KZ_ShowroomCamera.hpp"

#include <gtest/gtest.h>

#include <memory>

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

// A menu camera over a window of the case's size, with side panels standing on its canvas in pixels.
class ShowroomFramingTest : public ::testing::Test {
 protected:
  ShowroomFramingTest() {
    auto device = std::make_unique<engine::NullWindowDevice>();
    window = device.get();
    e.Get<engine::DisplaySystem>().SetDevice(std::move(device));
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.scaleWithScreenSize = false;  // a canvas unit is a pixel
    cameraObject.AddComponent<engine::Camera>();
    camera.target = &spot;
    camera.smooth = false;
    camera.orbitingNow = false;
    camera.orbitX = 150;
    camera.orbitY = 15;
    camera.maxFrameDistance = 40;  // room enough to fit the car in every case
  }
  void Screen(int width, int height) {
    window->state().width = width;
    window->state().height = height;
    e.Get<engine::UiSystem>().screen() = {width, height};
  }
  // A panel `width` pixels wide, `margin` pixels in from the left (side < 0) or right edge.
  engine::GameObject& SidePanel(float side, float width, float margin) {
    engine::GameObject& panel = e.CreateObject("Panel");
    panel.transform().SetParent(&canvasObject.transform(), false);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    const float edge = side < 0 ? 0.0f : 1.0f;
    rect.anchorMin = rect.anchorMax = rect.pivot = {edge, 0.5f};
    rect.anchoredPosition = {side < 0 ? margin : -margin, 0};
    rect.sizeDelta = {width, 500};
    camera.framedBeside.push_back(&panel);
    return panel;
  }
  // Where the target and the sides of the car's reach land across the screen, 0..1.
  struct Seen {
    float centre, left, right, height;
  };
  Seen Look() {
    e.Step(kFrame);
    const auto& view = *cameraObject.GetComponent<engine::Camera>();
    const engine::Vec3 at = spot.transform().position(), across = cameraObject.transform().right() * camera.frameRadius;
    const engine::Vec3 centre = view.WorldToViewportPoint(at);
    return {centre.x, view.WorldToViewportPoint(at - across).x, view.WorldToViewportPoint(at + across).x, centre.y};
  }

  engine::Engine e;
  engine::NullWindowDevice* window = nullptr;
  engine::GameObject& spot = e.CreateObject("Spot");
  engine::GameObject& canvasObject = e.CreateObject("Canvas");
  engine::GameObject& cameraObject = e.CreateObject("Camera");
  KZ_ShowroomCamera& camera = cameraObject.AddComponent<KZ_ShowroomCamera>();
};

TEST_F(ShowroomFramingTest, TheCarSitsInTheMiddleOfTheWidthThePanelsLeaveFree) {
  const struct {
    int width, height;
    float left, right;       // px wide, 0 for none; each 30 px in from its edge
    float from, to;          // the free width, 0..1
  } cases[] = {
      {1920, 1080, 0, 0, 0, 1},
      {1920, 1080, 0, 1000, 0, (1920 - 1030) / 1920.0f},
      {1920, 1080, 280, 1000, 310 / 1920.0f, (1920 - 1030) / 1920.0f},
      {1280, 720, 190, 0, 220 / 1280.0f, 1},
      {800, 600, 140, 420, 170 / 800.0f, (800 - 450) / 800.0f},
      {3840, 2160, 560, 2000, 590 / 3840.0f, (3840 - 2030) / 3840.0f},
      {1080, 1920, 0, 500, 0, (1080 - 530) / 1080.0f},  // a tall window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " left " << c.left << " right " << c.right);
    Screen(c.width, c.height);
    camera.framedBeside.clear();
    if (c.left > 0) SidePanel(-1, c.left, 30);
    if (c.right > 0) SidePanel(1, c.right, 30);
    const KZ_ShowroomCamera::FreeSpan free = camera.FreeArea();
    EXPECT_NEAR(free.from, c.from, 1e-4f);
    EXPECT_NEAR(free.to, c.to, 1e-4f);
    const Seen seen = Look();
    EXPECT_NEAR(seen.centre, (c.from + c.to) / 2, 1e-3f);
    EXPECT_NEAR(seen.height, 0.5f, 1e-3f) << "the orbit's pitch is kept";
    EXPECT_GE(seen.left, c.from) << "the car clears the left panel";
    EXPECT_LE(seen.right, c.to) << "and the right one";
    const engine::Vec3 orbitAhead = engine::Quat::Euler(camera.orbitY, camera.orbitX, 0) * engine::Vec3::Forward();
    EXPECT_GT(engine::Dot(cameraObject.transform().forward(), orbitAhead), 0.9999f) << "it looks the orbit's way";
    EXPECT_GE((cameraObject.transform().position() - spot.transform().position()).Length(), camera.distance);
    for (const engine::Handle<engine::GameObject>& panel : camera.framedBeside) e.Destroy(panel.get());
  }
}

TEST_F(ShowroomFramingTest, HiddenAndScreenWidePartsLeaveTheViewAloneAndTheCameraBacksOffNoFurtherThanAllowed) {
  Screen(1280, 720);
  engine::GameObject& hidden = SidePanel(-1, 400, 0);
  hidden.SetActive(false);
  SidePanel(1, 1200, 40);  // a backing over the screen, not beside the car
  const Seen plain = Look();
  EXPECT_NEAR(plain.centre, 0.5f, 1e-3f);
  EXPECT_NEAR((cameraObject.transform().position() - spot.transform().position()).Length(), camera.distance, 1e-3f);

  // Shown, the panel leaves the right two thirds; squeezed harder, the car would need the camera
  // farther off than the room allows, and it stops there, the car still in the middle.
  hidden.SetActive(true);
  SidePanel(1, 600, 0);
  camera.maxFrameDistance = 10;
  const Seen squeezed = Look();
  EXPECT_NEAR(squeezed.centre, (400 / 1280.0f + 680 / 1280.0f) / 2, 1e-3f);
  EXPECT_NEAR((cameraObject.transform().position() - spot.transform().position()).Length(),
              std::hypot(10.0f, (2 * squeezed.centre - 1) * std::tan(30 * engine::kDegToRad) * (1280.0f / 720) * 10), 1e-2f);
}

TEST_F(ShowroomFramingTest, OpeningAPanelSlidesTheCarOverSmoothly) {
  Screen(1920, 1080);
  camera.smooth = true;
  e.RunFor(2, kFrame);
  EXPECT_NEAR(Look().centre, 0.5f, 1e-3f);
  SidePanel(1, 900, 30);
  const float wanted = (1920 - 930) / 1920.0f / 2;
  const float first = Look().centre;
  EXPECT_GT(first, wanted + 0.05f) << "not in one jump";
  EXPECT_LT(first, 0.5f);
  e.RunFor(1, kFrame);
  EXPECT_NEAR(Look().centre, wanted, 2e-3f);
}

}  // namespace
