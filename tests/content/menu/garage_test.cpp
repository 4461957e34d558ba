// The garage in the game's own menu scene: opened by the showroom's Modify button, its class buttons
// open their panels and follow the shown car, the showroom's refresh closes them, Back returns.
#include "content/menu/garage.hpp"

#include <gtest/gtest.h>

#include "game/customization/KZ_ModHandler.hpp"
#include "game/menu/menu_fixture.hpp"

namespace {

using GarageMenuTest = MenuTest;

constexpr const char* kClasses[] = {"Paint", "Wheels", "Customization", "Upgrades", "Decals",
                                    "Neons", "Spoilers", "Sirens", "Bumpers"};

TEST_F(GarageMenuTest, ModifyOpensTheGarageWhoseButtonsOpenTheirPanelsUntilTheShowroomMoves) {
  KZ_MainMenuManager& menu = OpenMenu();
  Click("Modify Button");
  EXPECT_TRUE(Shown("Garage Panel"));
  EXPECT_FALSE(Shown("Car Select Panel"));
  e.RunFrames(1, kFrame);
  for (const char* kind : kClasses) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(Object(std::string(kind) + " Button").GetComponent<engine::Button>()->interactable);
    Click(std::string(kind) + " Button");
    for (const char* other : kClasses) EXPECT_EQ(Shown(std::string(other) + " Panel"), other == kind);
    EXPECT_EQ(Object(std::string(kind) + " Button").GetComponent<engine::Image>()->color,
              KZ_ModHandler::kChosenButtonColor);
  }

  menu.SelectNext();  // the showroom's refresh closes every class panel
  for (const char* kind : kClasses) EXPECT_FALSE(Shown(std::string(kind) + " Panel"));
  EXPECT_TRUE(Shown("Garage Panel"));

  Click("Neons Button");
  Click("Garage Back Button");
  EXPECT_FALSE(Shown("Garage Panel"));
  EXPECT_TRUE(Shown("Car Select Panel"));
  EXPECT_FALSE(Object("Neons Panel").activeSelf());
}

}  // namespace
