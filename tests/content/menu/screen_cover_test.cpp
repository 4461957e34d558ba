// The menu's solid screens rest the showroom camera while they hide the showroom, hand it over
// between them in either order, and give it back when a screen that shows the showroom opens.
#include <gtest/gtest.h>

#include "content/menu/garage.hpp"
#include "content/menu/main_menu.hpp"
#include "game/menu/menu_fixture.hpp"

namespace {

using ScreenCoverTest = MenuTest;

TEST_F(ScreenCoverTest, TheShowroomCameraRestsOnlyWhileASolidScreenHidesTheShowroom) {
  KZ_MainMenuManager& manager = OpenMenu();
  const auto open = [&](const char* panel) {
    content::CloseGarage(Object(content::kMainMenuName));
    manager.OpenMenu(&Object(panel));
    e.RunFrames(1, kFrame);
  };
  const engine::Camera& camera = *Object("Main Camera").GetComponent<engine::Camera>();
  ASSERT_TRUE(camera.enabled());
  const struct {
    const char* panel;
    bool drawn;  // the showroom, around or behind the panel
  } steps[] = {{"Track Select Panel", false}, {"Online Panel", false}, {"Credits Panel", false},
               {"Car Select Panel", true},    {"Loading Panel", false}, {"Options Panel", true},
               {"Track Select Panel", false}, {"Garage Panel", true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.panel);
    open(step.panel);
    EXPECT_EQ(camera.enabled(), step.drawn);
  }

  // One screen shown before the last is hidden: still covered, then the camera is back.
  open("Track Select Panel");
  Object("Credits Panel").SetActive(true);
  Object("Track Select Panel").SetActive(false);
  EXPECT_FALSE(camera.enabled());
  Object("Credits Panel").SetActive(false);
  EXPECT_TRUE(camera.enabled());
}

}  // namespace
