/*
 * Tests a tag that follows a car by projecting a point above it through the main camera and
 * placing its own rectangle there. Its CanvasGroup's opacity falls with distance and goes to zero
 * when the car or the camera is missing. The fixture calls Initialize with the car's player
 * manager, after which each test moves or removes something and steps a frame.
 */
#include "game/hud/KZ_PlayerNameTag.hpp"

#include <gtest/gtest.h>

#include "content/assets.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// A camera at the origin looking down +z, a car, and its tag on a canvas drawn at twice its units.
class NameTagTest : public ui_testing::UiFixture {
 protected:
  NameTagTest() {
    // This tag makes the object the one Camera::main() looks for.
    camera.setTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();
    content::RegisterAssets(e);
    auto& drawn = *canvas.GetComponent<Canvas>();
    drawn.scaleWithScreenSize = false;
    // At a scale of 2, mixing up canvas units and pixels would put the tag in the wrong place.
    drawn.constantScaleFactor = 2;
    layer.transform().SetParent(&canvas.transform());
    auto& layerRect = layer.AddComponent<RectTransform>();
    // The layer is stretched over the whole canvas, with no size of its own.
    layerRect.anchorMin = {0, 0};
    layerRect.anchorMax = {1, 1};
    layerRect.sizeDelta = {0, 0};
    tagObject.transform().SetParent(&layer.transform());
    tagObject.AddComponent<RectTransform>().sizeDelta = {240, 40};
    tag.cGroup = &tagObject.AddComponent<CanvasGroup>();
    tag.offset = {0, 2, 0};
    car.AddComponent<network::NetworkView>();
    tag.Initialize(&car.AddComponent<KZ_PlayerManager>());
  }
  float Opacity() const { return tag.cGroup->alpha(); }
  Vec2 Centre() const { return ScreenRect(tagObject).center(); }

  GameObject& camera = e.CreateObject("Main Camera");
  GameObject& canvas = MakeCanvas("HUD");
  GameObject& layer = e.CreateObject("Name Tags");
  GameObject& tagObject = e.CreateObject("Player Name Tag");
  KZ_PlayerNameTag& tag = tagObject.AddComponent<KZ_PlayerNameTag>();
  GameObject& car = e.CreateObject("Car");
};

TEST_F(NameTagTest, FollowsTheCarOnScreenSolidTo40MetresThenFadesOutBy50) {
  const struct {
    float z, opacity;
  } cases[] = {{10, 1}, {40, 1}, {45, 0.5f}, {50, 0}, {80, 0}};
  // The fade is linear between 40 and 50, so 45 gives 0.5. The car stands 3 to the side, putting
  // it about 45.1 away in a straight line, so it is the depth that counts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    car.transform().setPosition({3, 0, c.z});
    e.Step(kFrame);
    // The expected point is the car's position plus the tag's offset of 2 upwards.
    const Vec3 p = Camera::main()->WorldToScreenPoint(Vec3{3, 2, c.z});
    EXPECT_NEAR(Opacity(), c.opacity, 1e-5f);
    EXPECT_NEAR(Centre().x, p.x, 1e-3f);
    EXPECT_NEAR(Centre().y, p.y, 1e-3f);
  }
}

TEST_F(NameTagTest, ParksFarBelowTheScreenBehindTheCameraAndHidesWithoutACarOrCamera) {
  car.transform().setPosition({0, 0, -10});
  e.Step(kFrame);
  EXPECT_NEAR(Centre().y, -5000, 1e-3f);
  // Behind the camera the tag is hidden by its place alone; at a depth of 10 its opacity stays
  // full.
  EXPECT_EQ(Opacity(), 1);

  car.transform().setPosition({0, 0, 10});
  camera.SetActive(false);
  e.Step(kFrame);
  EXPECT_EQ(Opacity(), 0) << "nothing to project it with";

  camera.SetActive(true);
  e.Step(kFrame);
  EXPECT_EQ(Opacity(), 1);
  e.Destroy(&car);
  e.RunFrames(2, kFrame);
  EXPECT_EQ(Opacity(), 0) << "its player's car has gone";
}

}  // namespace
