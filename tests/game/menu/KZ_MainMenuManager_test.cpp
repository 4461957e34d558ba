// The main menu on the game's own catalogue (Coupe free, Drifter 18000 coins, GT 25 diamonds):
// a fresh start, browsing, buying in either currency, the stat bars, the panels, the choice of track
// and mode, and stored choices that no longer fit.
#include "game/menu/KZ_MainMenuManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "content/scene_objects.hpp"
#include "game/customization/KZ_VehicleUpgrade_UpgradeManager.hpp"
#include "game/menu/KZ_UI_ToggleMode.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/menu/menu_fixture.hpp"
#include "platform/fade/fade.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// Catalogue positions counted from the Coupe at 0, so each is also the number of SelectNext calls
// that reaches its car from a fresh menu.
constexpr int kDrifter = 1, kGt = 2;

TEST_F(MenuTest, AFreshStartShowsTheStartBalancesAndOwnsTheFreeFirstCar) {
  KZ_MainMenuManager& menu = OpenMenu();
  EXPECT_EQ(TextOf("Coins"), "10000");
  EXPECT_EQ(TextOf("Diamonds"), "1");
  EXPECT_EQ(ShownCar(), "Coupe");
  EXPECT_EQ(prefs.GetInt("CoupeOwned", 0), 1);
  EXPECT_TRUE(Shown("Select Button") && Shown("Modify Button"));
  EXPECT_FALSE(Shown("Buy Button") || Shown("Buy Diamond Button"));
  EXPECT_EQ(menu.currentCar->objectName(), "Coupe");
  EXPECT_EQ(vehicle::VehicleSceneManager::Get().activePlayerVehicle()->objectName(), "Coupe");
  // Nothing but the free car's ownership is written by opening the menu.
  EXPECT_FALSE(prefs.HasKey(keys::kCurrency) || prefs.HasKey(keys::kSelectedPlayerCarIndex) ||
               prefs.HasKey("DrifterOwned"));
}

// From the Coupe at 0 the two Previous clicks go to 2 and 1, then the three Next clicks go to 2, 0
// and 1, so both ends are crossed. The absent keys at the end show that looking at a car neither
// selects nor buys it.
TEST_F(MenuTest, BrowsingWrapsAtBothEndsAndStoresNothing) {
  OpenMenu();
  const struct {
    const char* button;
    const char* shown;
  } steps[] = {{"Previous Button", "GT"}, {"Previous Button", "Drifter"}, {"Next Button", "GT"},
               {"Next Button", "Coupe"}, {"Next Button", "Drifter"}};
  for (const auto& step : steps) {
    Click(step.button);
    EXPECT_EQ(ShownCar(), step.shown) << step.button;
  }
  EXPECT_FALSE(prefs.HasKey(keys::kSelectedPlayerCarIndex));
  EXPECT_FALSE(prefs.HasKey("DrifterOwned"));
}

TEST_F(MenuTest, EachCarShowsItsOwnPriceButton) {
  KZ_MainMenuManager& menu = OpenMenu();
  menu.SelectNext();
  EXPECT_TRUE(Shown("Buy Button"));
  EXPECT_FALSE(Shown("Buy Diamond Button") || Shown("Select Button") || Shown("Modify Button"));
  EXPECT_EQ(TextOf("Buy Button"), "\n18000");
  menu.SelectNext();  // sold for diamonds only
  EXPECT_FALSE(Shown("Buy Button"));
  EXPECT_TRUE(Shown("Buy Diamond Button"));
  EXPECT_EQ(TextOf("Buy Diamond Button"), "\n25");
}

// One purchase attempt from an emptied profile. `car` is a catalogue index, `diamonds` picks both
// the balance that is stored and the button that is clicked, and `left` equals `balance` whenever
// `bought` is false.
struct Purchase {
  const char* name;
  int car;
  bool diamonds;
  int32_t balance;
  bool bought;
  const char* shortfall;  // the popup's description, when not bought
  int32_t left;
};

TEST_F(MenuTest, BuyingTakesThePriceAndOwnsTheCarOrShowsTheShortfallAndChangesNothing) {
  const Purchase cases[] = {
      {"too few coins", kDrifter, false, 3000, false, "-  15000 ", 3000},
      {"coins exactly the price", kDrifter, false, 18000, true, "", 0},
      {"more coins than the price", kDrifter, false, 20000, true, "", 2000},
      {"coins for two", kDrifter, false, 36000, true, "", 18000},
      {"too few diamonds", kGt, true, 20, false, "-  5 ", 20},
      {"diamonds exactly the price", kGt, true, 25, true, "", 0},
  };
  for (const Purchase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the ownership left by the case before, which would otherwise hide the buy button. It
    // has to happen before the balance is stored and the menu opens.
    prefs.DeleteAll();
    prefs.SetInt(c.diamonds ? keys::kDiamond : keys::kCurrency, c.balance);
    KZ_MainMenuManager& menu = OpenMenu();
    for (int i = 0; i < c.car; ++i) menu.SelectNext();
    int changes = 0;
    // Subscribed after the menu has opened and dropped right after the click, so the count covers
    // this one purchase and the handler does not outlive `changes`, which it captures by
    // reference.
    const auto counting = KZ_API::OnPlayerCoinsChanged.Subscribe([&] { ++changes; });
    Click(c.diamonds ? "Buy Diamond Button" : "Buy Button");
    KZ_API::OnPlayerCoinsChanged.Unsubscribe(counting);
    const char* car = c.car == kDrifter ? "DrifterOwned" : "GTOwned";
    EXPECT_EQ(prefs.GetInt(car, 0), c.bought ? 1 : 0);
    EXPECT_EQ(c.diamonds ? KZ_API::GetDiamond() : KZ_API::GetCurrency(), c.left);
    EXPECT_EQ(changes, c.bought ? 1 : 0);
    EXPECT_EQ(Shown("Not Enough Money Popup"), !c.bought);
    if (!c.bought) {
      // The popup names the missing amount, price less balance: 18000 - 3000 gives 15000 and 25 -
      // 20 gives 5. The sign and the spaces are part of the text.
      EXPECT_EQ(TextOf("Not Enough Money Description"), c.shortfall);
    }
    EXPECT_EQ(Shown("Select Button"), c.bought);
    EXPECT_EQ(Shown(c.diamonds ? "Buy Diamond Button" : "Buy Button"), !c.bought);
    e.RunFrames(1, kFrame);
    EXPECT_EQ(TextOf(c.diamonds ? "Diamonds" : "Coins"), std::to_string(c.left));

    // The car once owned is never paid for again, however its purchase is reached a second time.
    c.diamonds ? menu.BuyCarWithDiamond() : menu.BuyCar();
    // The 36000 coin case matters most here: 18000 are left, exactly another price, so a second
    // charge could go through and would show as 0. Refused cases are left out because they own no
    // car yet.
    if (c.bought) {
      EXPECT_EQ(c.diamonds ? KZ_API::GetDiamond() : KZ_API::GetCurrency(), c.left);
    }
  }
}

TEST_F(MenuTest, SelectStoresTheShownCarForTheRace) {
  prefs.SetInt(keys::kCurrency, 20000);
  KZ_MainMenuManager& menu = OpenMenu();
  menu.SelectNext();
  // The 20000 coins cover the price of 18000, and the Select button is on show only for an owned
  // car, so the purchase comes first.
  menu.BuyCar();
  Click("Select Button");
  EXPECT_EQ(prefs.GetInt(keys::kSelectedPlayerCarIndex, -1), kDrifter);
  // Back in the menu later, the stored car is the one on show.
  OpenMenu(true);
  EXPECT_EQ(ShownCar(), "Drifter");
}

// The engine bar shows the launch the car's numbers promise (how it ranks the catalogue against
// the road is the car kit's test): with no torque the car gets nowhere and the bar shows a tenth,
// more torque pulls harder until the tyres hold the car back, and a lighter car is quicker.
TEST_F(MenuTest, StatBarsFollowTheShownCarsControllerAndNeverDropBelowATenth) {
  KZ_MainMenuManager& menu = OpenMenu();
  auto& car = *menu.currentCar->GetComponent<vehicle::VehicleController>();
  const struct {
    float torque, traction, brake;
    float handlingBar, brakeBar;
  } cases[] = {{0, 0, 0, 0.1f, 0.1f},
               {200, 0.3f, 2500, 0.55f, 0.55f},
               {400, 0.9f, 9000, 1, 1}};  // an upgrade past the full scale fills the bar
  // The engine bar has no fixed expected values, so its readings are kept in case order and
  // compared with each other below. For the other two bars, 0.55 is the midpoint between the 0.1
  // floor and a full bar.
  std::vector<float> engineBars;
  for (const auto& c : cases) {
    car.maxEngineTorque = c.torque;
    car.tractionHelperStrength = c.traction;
    car.brakeTorque = c.brake;
    e.RunFrames(1, kFrame);
    engineBars.push_back(menu.speed->value());
    EXPECT_FLOAT_EQ(menu.handling->value(), c.handlingBar) << c.traction;
    EXPECT_FLOAT_EQ(menu.brake->value(), c.brakeBar) << c.brake;
  }
  EXPECT_FLOAT_EQ(engineBars[0], 0.1f);
  EXPECT_GT(engineBars[1], engineBars[0]);
  EXPECT_GT(engineBars[2], engineBars[1]);
  car.maxEngineTorque = 5000;
  e.RunFrames(1, kFrame);
  // Read at 5000 torque, with traction and brake still as the third case left them. Doubling the
  // torque must then leave the bar where it is.
  const float gripBound = menu.speed->value();
  EXPECT_LE(gripBound, 1);
  car.maxEngineTorque = 10000;
  e.RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(menu.speed->value(), gripBound) << "the tyres, not the engine, hold it back now";
  car.maxEngineTorque = cases[1].torque;
  car.rigidbody()->setMass(car.rigidbody()->mass() * 0.8f);
  e.RunFrames(1, kFrame);
  EXPECT_GT(menu.speed->value(), engineBars[1]) << "lighter";
}

TEST_F(MenuTest, StatBarsFollowAnUpgradeBoughtInTheGarage) {
  KZ_MainMenuManager& menu = OpenMenu();
  engine::GameObject& car = menu.currentCar->gameObject();
  // The upgrade manager sits on a child of the shown car itself, whose controller the bars read.
  // The baseline is taken after Initialize and one frame, so that anything those change is not
  // counted as an upgrade.
  auto& upgrades = KZ_VehicleUpgrade_UpgradeManager::AddTo(content::PlaceChild(car, "Upgrades", {}));
  upgrades.Initialize();
  e.RunFrames(1, kFrame);
  const float speed = menu.speed->value(), handling = menu.handling->value(), brake = menu.brake->value();
  upgrades.UpgradeEngine();
  upgrades.UpgradeHandling();
  upgrades.UpgradeBrake();
  e.RunFrames(1, kFrame);
  EXPECT_GT(menu.speed->value(), speed);
  EXPECT_GT(menu.handling->value(), handling);
  EXPECT_GT(menu.brake->value(), brake);
}

TEST_F(MenuTest, PanelsOpenOneAtATimeAndAReturnFromARaceOpensTheCarSelection) {
  OpenMenu();
  const char* panels[] = {"Car Select Panel", "Track Select Panel", "Online Panel", "Credits Panel",
                          "Options Panel", "Loading Panel"};
  const struct {
    const char* button;
    const char* opens;
  } steps[] = {{"Credits Button", "Credits Panel"}, {"Credits Back Button", "Car Select Panel"},
               {"Options Button", "Options Panel"}, {"Options Back Button", "Car Select Panel"},
               {"Play Button", "Track Select Panel"}, {"Tracks Back Button", "Car Select Panel"},
               {"Modify Button", "Garage Panel"}};
  // Each step runs from the panel the last one opened. The garage is checked apart from the six
  // listed panels, all of which must be hidden after the Modify click.
  for (const auto& step : steps) {
    Click(step.button);
    for (const char* panel : panels) EXPECT_EQ(Shown(panel), std::string(panel) == step.opens) << step.button;
    EXPECT_EQ(Shown("Garage Panel"), std::string("Garage Panel") == step.opens) << step.button;
  }
  EXPECT_EQ(KZ_MainMenuManager::playCount, 1);
  // Left on another panel, the menu comes back from a race on the car selection.
  Click("Credits Button");
  // Loads the scene directly because OpenMenu would reset playCount. The count stands at 1 after
  // the first start, and this start must open the car selection and raise it to 2.
  e.LoadScene(content::kStartSceneIndex);
  e.RunFrames(2, kFrame);
  EXPECT_TRUE(Shown("Car Select Panel"));
  EXPECT_FALSE(Shown("Credits Panel"));
  EXPECT_EQ(KZ_MainMenuManager::playCount, 2);
}

TEST_F(MenuTest, OnlineByDefaultATrackOpensTheOnlinePanelAndOfflineItStartsTheRace) {
  KZ_MainMenuManager& menu = OpenMenu();
  Click("Play Button");
  EXPECT_TRUE(Object("Mode Toggle").GetComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(prefs.HasKey(keys::kMultiplayer));  // showing the switch writes nothing

  Click("Harbour Button");
  EXPECT_EQ(prefs.GetInt(keys::kSelectedLevelIndex, -1), 11);
  EXPECT_TRUE(Shown("Online Panel"));
  // async holds the scene load under way, so null shows that no race began to load.
  EXPECT_EQ(menu.async, nullptr);

  Click("Online Back Button");
  Object("Mode Toggle").GetComponent<engine::Toggle>()->setIsOn(false);
  EXPECT_EQ(prefs.GetInt(keys::kMultiplayer, -1), 0);
  menu.SelectScene(12);  // offline it only stores the choice
  EXPECT_EQ(prefs.GetInt(keys::kSelectedLevelIndex, -1), 12);
  EXPECT_TRUE(Shown("Track Select Panel"));

  Click("Harbour Button");
  EXPECT_TRUE(Shown("Loading Panel"));
  ASSERT_NE(menu.async, nullptr);
  EXPECT_TRUE(fade::Fading());
  e.RunFor(fade::kFadeSeconds / 2, kFrame);
  EXPECT_EQ(e.activeScene().buildIndex(), content::kStartSceneIndex) << "the menu fades out first";
  // A local copy serves both the comparison after the second press and the isDone check after the
  // scene change, when `menu` is no longer read.
  const auto fading = menu.async;
  Click("Harbour Button");  // a second press while it darkens keeps the fade that runs
  EXPECT_EQ(menu.async, fading);
  // With the half already run this makes one and a half fade lengths, enough for the darkening to
  // finish and the track to load.
  e.RunFor(fade::kFadeSeconds, kFrame);
  EXPECT_EQ(e.activeScene().buildIndex(), 11);
  EXPECT_TRUE(fading->isDone());
}

TEST_F(MenuTest, OpenSceneLoadsTheStoredTrackAndTheFirstTrackWhenNoneOrNoTrackIsStored) {
  const struct {
    const char* name;
    int stored;  // -1: none
    int loaded;
    bool warned;
  } cases[] = {{"none stored", -1, 11, false}, {"a track", 13, 13, false}, {"no such scene", 99, 11, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.DeleteAll();
    if (c.stored >= 0) prefs.SetInt(keys::kSelectedLevelIndex, c.stored);
    vehicle::PreferenceHelper::SetBool(prefs, keys::kMultiplayer, false);  // online, a race wants a room
    KZ_MainMenuManager& menu = OpenMenu();
    // Capturing starts after the menu has opened, so the count covers OpenScene and the load that
    // follows. Only the unknown index 99 may warn, while -1 leaves the key unset and falls back to
    // 11 quietly.
    engine::LogCapture log;
    menu.OpenScene();
    e.RunFor(3 * fade::kFadeSeconds, kFrame);  // out, load, in and gone
    EXPECT_EQ(e.activeScene().buildIndex(), c.loaded);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
  }
}

TEST_F(MenuTest, AStoredCarOutsideTheCatalogueShowsTheFirstCarWithOneWarning) {
  // With three cars the valid indices are 0 to 2, so 3 is the first one too high and -1 the first
  // too low. The log capture starts before the menu opens, because the warning comes from opening
  // it.
  for (const int stored : {3, -1, 1000}) {
    prefs.SetInt(keys::kSelectedPlayerCarIndex, stored);
    engine::LogCapture log;
    KZ_MainMenuManager& menu = OpenMenu();
    EXPECT_EQ(menu.selectedPlayerCarIndex, 0) << stored;
    EXPECT_EQ(ShownCar(), "Coupe") << stored;
    EXPECT_EQ(TextOf("Selected Mark"), "YOUR CAR") << stored << ": the race falls back to the first car too";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << stored;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"SelectedPlayerCarIndex\" " + std::to_string(stored)));
  }
}

TEST_F(MenuTest, TheStartUndoesARacesPauseAndSetsTheStoredVolume) {
  // The pause and the volume are set before the menu opens, since its start is what has to undo
  // the one and apply the other.
  e.time().setTimeScale(0);
  auto& audio = e.Get<engine::AudioSystem>();
  audio.setListenerPaused(true);
  prefs.SetFloat(keys::kMasterVolume, 0.25f);
  OpenMenu();
  EXPECT_EQ(e.time().timeScale(), 1);
  EXPECT_FALSE(audio.listenerPaused());
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.25f);
}

TEST_F(MenuTest, QuitAsksTheEngineForItsOrderlyQuit) {
  OpenMenu();
  Click("Quit Button");
  // Only the request is checked: the click leaves the engine running, and acting on the flag is
  // left to whoever drives it.
  EXPECT_TRUE(e.quitRequested());
}

}  // namespace
