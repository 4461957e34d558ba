// The garage in the game's own menu scene: opened by the showroom's Modify button, its class buttons
// open their panels and follow the shown car, the showroom's refresh closes them, Back returns.
#include "content/menu/garage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/cars/car_kit.hpp"
#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/KZ_UI_PartItem.hpp"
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

// The colour drawn right under the middle of `label`: the last enabled image before it in drawing
// order (a parent before its children, siblings in order) whose rect holds that point.
engine::Color BackdropOf(const engine::Text& label, const engine::GameObject& root) {
  const engine::Vec2 middle = engine::ScreenRect(label.gameObject()).center();
  engine::Color under{0, 0, 0, 0};
  bool reached = false;
  std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& object) {
    if (reached || !object.activeSelf()) return;
    if (&object == &label.gameObject()) {
      reached = true;
      return;
    }
    const auto* image = object.GetComponent<engine::Image>();
    if (image && image->enabled() && image->color.a > 0 && engine::ScreenRect(object).Contains(middle))
      under = image->color;
    for (const engine::Transform* child : object.transform().children()) visit(child->gameObject());
  };
  visit(root);
  return under;
}

// The contrast ratio of two colours by their relative luminance (1: none; 4.5 reads as body text).
float Contrast(engine::Color a, engine::Color b) {
  const auto luminance = [](engine::Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A price and the "UNLOCKED" or "UPGRADED" that replaces it read clearly on every paint, wheel
// and upgrade item, the white paint and the light item controls included.
TEST_F(GarageMenuTest, EveryPriceTagReadsClearlyBeforeAndAfterTheItemIsOwned) {
  prefs.SetInt("OwnedColor1", 1);
  prefs.SetInt("OwnedColor5", 1);
  prefs.SetInt("CoupeEngineLevel", 5);
  OpenMenu();
  Click("Modify Button");
  const struct {
    const char* panel;
    const char* item;
    const char* shown;
  } cases[] = {
      {"Paint", "Red Paint", "UNLOCKED"},      {"Paint", "White Paint", "UNLOCKED"},
      {"Paint", "Gray Paint", "UNLOCKED"},     {"Paint", "Blue Paint", "1500"},
      {"Wheels", "Stock Wheel", "UNLOCKED"},   {"Wheels", "Sport Wheel", "4000"},
      {"Upgrades", "Engine Upgrade", "UPGRADED"}, {"Upgrades", "Brake Upgrade", "1500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Click(std::string(c.panel) + " Button");
    e.RunFrames(2, kFrame);
    const engine::Text& price = *Object(c.item).GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(price.text, c.shown);
    EXPECT_GE(Contrast(price.color, BackdropOf(price, Object("Garage Panel"))), 4.5f);
  }
}

// The decal panel shows on which slot the designs go: the shown car's chosen slot, and only it,
// in the chosen colour, through a new choice and a change of car.
TEST_F(GarageMenuTest, TheDecalSlotButtonsMarkTheShownCarsChosenSlot) {
  KZ_MainMenuManager& menu = OpenMenu();
  Click("Modify Button");
  const auto marked = [&] {
    e.RunFrames(1, kFrame);
    std::string sides;
    for (const char* side : {"Front", "Back", "Left", "Right"})
      if (Object(std::string(side) + " Slot Button").GetComponent<engine::Image>()->color ==
          KZ_ModHandler::kChosenButtonColor)
        sides += side;
    return sides;
  };
  Click("Decals Button");
  EXPECT_EQ(marked(), "Front");  // where a car's designs go until a slot is chosen
  Click("Left Slot Button");
  EXPECT_EQ(marked(), "Left");
  Click("Back Slot Button");
  EXPECT_EQ(marked(), "Back");

  prefs.SetInt("DrifterOwned", 1);
  menu.SelectNext();  // the Drifter's decal manager has chosen no slot yet
  Click("Decals Button");
  EXPECT_EQ(marked(), "Front");
  menu.SelectPrevious();
  Click("Decals Button");
  EXPECT_EQ(marked(), "Back");
}

// Every class panel with items marks the one the shown car wears (NONE too, where nothing of the
// kind is fitted), moves the mark as the player fits another, and follows a change of car.
TEST_F(GarageMenuTest, EveryClassPanelMarksTheItemTheShownCarWears) {
  prefs.SetInt("Currency", 100000);
  prefs.SetInt("OwnedColor1", 1);
  prefs.SetInt("OwnedWheel1", 1);
  prefs.SetInt("CoupeNeon_Blue", 1);
  prefs.SetInt("Decal_1", 1);
  prefs.SetInt("DrifterOwned", 1);
  KZ_MainMenuManager& menu = OpenMenu();
  Click("Modify Button");
  const auto marked = [&](const std::string& kind) {
    Click(kind + " Button");
    e.RunFrames(2, kFrame);
    std::string items;
    for (const engine::Transform* item : Object(kind + " Panel").transform().children()) {
      const engine::Transform* mark = item->Find("Fitted Mark");
      if (mark && mark->gameObject().activeInHierarchy()) items += (items.empty() ? "" : ", ") + item->gameObject().name();
    }
    return items;
  };
  const struct {
    const char* kind;
    const char* atFirst;  // on a car fresh from the factory
    const char* press;    // fits another (owned, or bought with the press)
    const char* then;
  } cases[] = {
      {"Paint", "Gray Paint", "Red Paint", "Red Paint"},
      {"Wheels", "", "Sport Wheel", "Sport Wheel"},  // the car's own wheels are none of the shop's
      {"Decals", "No Decal", "Flames Decal", "Flames Decal"},
      {"Neons", "No Neon", "Blue Neon", "Blue Neon"},
      {"Spoilers", "No Spoiler", "Spoiler 2 Buy Button", "Spoiler 2"},
      {"Sirens", "No Siren", "Siren 1 Buy Button", "Siren 1"},
      {"Bumpers", "Bumper 1", "Bumper 3 Buy Button", "Bumper 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(marked(c.kind), c.atFirst);
    Click(c.press);
    EXPECT_EQ(marked(c.kind), c.then);
    menu.SelectNext();  // the Drifter wears nothing of it yet
    Click("Modify Button");
    EXPECT_EQ(marked(c.kind), c.atFirst);
    menu.SelectPrevious();
    Click("Modify Button");
    EXPECT_EQ(marked(c.kind), c.then);
  }
  // And back to none: the mark goes with the fit.
  marked("Neons");
  Click("No Neon");
  EXPECT_EQ(marked("Neons"), "No Neon");
}

// The shop sells what the kit builds: for every body-kit kind, one item per part on the kit's list,
// and item n, bought, shows part n of that list on the shown car.
TEST_F(GarageMenuTest, TheShopSellsEveryBodyKitPartTheKitBuilds) {
  prefs.SetInt("Currency", 1000000);
  OpenMenu();
  Click("Modify Button");
  const struct {
    content::BodyKitKind kind;
    const char* kinds;  // the class, its panel and the car's holder
    const char* item;   // the items' "<item> <number>"
  } cases[] = {
      {content::BodyKitKind::Spoiler, "Spoilers", "Spoiler"},
      {content::BodyKitKind::Siren, "Sirens", "Siren"},
      {content::BodyKitKind::Bumper, "Bumpers", "Bumper"},
  };
  ASSERT_EQ(std::size(cases), content::kBodyKitKinds.size());
  const engine::Transform& car = Object("Coupe").transform();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds);
    const std::vector<std::string_view> parts = content::BodyKitParts(c.kind);
    Click(std::string(c.kinds) + " Button");
    std::vector<int32_t> sold;
    for (const KZ_UI_PartItem* item : Object(std::string(c.kinds) + " Panel").GetComponentsInChildren<KZ_UI_PartItem>(true))
      if (item->index >= 0) sold.push_back(item->index);
    EXPECT_EQ(sold.size(), parts.size());
    for (size_t n = 0; n < parts.size(); ++n) {
      Click(std::string(c.item) + " " + std::to_string(n + 1) + " Buy Button");
      std::string shown;
      for (const engine::Transform* part : car.Find(c.kinds)->children())
        if (part->gameObject().activeSelf()) shown += part->gameObject().name();
      EXPECT_EQ(shown, parts[n]);
    }
  }
}

}  // namespace
