// The garage in the game's own menu scene: opened by the showroom's Modify button, its class buttons
// open their panels and follow the shown car, the showroom's refresh closes them, Back returns.
#include "content/menu/garage.hpp"

#include <gtest/gtest.h>

#include <tuple>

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

// The top bar stays over the garage: its panels open in place of the garage, never under it.
TEST_F(GarageMenuTest, ATopBarPanelOpenedInTheGarageClosesTheGarage) {
  for (const auto& [button, panel, back] : {std::tuple{"Credits Button", "Credits Panel", "Credits Back Button"},
                                            std::tuple{"Options Button", "Options Panel", "Options Back Button"}}) {
    SCOPED_TRACE(button);
    OpenMenu();
    Click("Modify Button");
    Click("Neons Button");
    Click(button);
    EXPECT_TRUE(Shown(panel));
    EXPECT_FALSE(Shown("Garage Panel"));
    EXPECT_FALSE(Object("Neons Panel").activeSelf());
    Click(back);
    EXPECT_TRUE(Shown("Car Select Panel"));
    EXPECT_FALSE(Shown("Garage Panel"));
  }
}

// Every control of every class panel takes the pointer at its middle: a player's tap or drag
// reaches it, not the panel behind.
TEST_F(GarageMenuTest, EveryControlOfEveryClassPanelTakesThePointer) {
  OpenMenu();
  Click("Modify Button");
  e.RunFrames(1, kFrame);
  auto& ui = e.Get<engine::UiSystem>();
  for (const char* kind : kClasses) {
    Click(std::string(kind) + " Button");
    e.RunFrames(1, kFrame);
    int controls = 0;
    for (engine::Selectable* control :
         Object(std::string(kind) + " Panel").GetComponentsInChildren<engine::Selectable>(false)) {
      SCOPED_TRACE(std::string(kind) + ": " + control->gameObject().name());
      const engine::GameObject* hit = ui.Raycast(engine::ScreenRect(control->gameObject()).center());
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit->transform().IsChildOf(control->gameObject().transform())) << "covered by " << hit->name();
      ++controls;
    }
    EXPECT_GT(controls, 0) << kind;
  }
}

}  // namespace
