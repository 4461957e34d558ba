// The garage's shop items over the shown car: prices and owned states, too little money, a
// purchase that fits, upgrades up to the top level, and the family's ownership rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/customization/KZ_UIModificationColor.hpp"
#include "game/customization/KZ_UIModificationUpgrade.hpp"
#include "game/customization/KZ_UIModificationWheel.hpp"
#include "game/customization/KZ_UI_PartItem.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "garage_fixture.hpp"

namespace customization_test {
namespace {

engine::Text& PriceLabel(const engine::Component& item) {
  return *item.GetComponentInChildren<engine::Text>(true);
}
bool TagShown(const engine::Component& item) {
  return item.gameObject().transform().Find("Price Tag")->gameObject().GetComponent<engine::Image>()->enabled();
}

using ShopTest = GarageTest;

TEST_F(ShopTest, APaintShowsItsPriceIsBoughtWithoutPaintingAndPaintsOnceOwned) {
  auto& paint = ItemControl("Orange Paint").AddComponent<KZ_UIModificationColor>();
  paint._pickedColor = pickedColor::Orange;
  paint.colorPrice = 5000;
  prefs().SetInt("Currency", 3000);
  Frame();
  EXPECT_EQ(PriceLabel(paint).text, "5000");
  EXPECT_TRUE(TagShown(paint));

  paint.OnClick();  // too little: the popup with the full price
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(PopupText(), "-  5000 ");
  EXPECT_EQ(KZ_API::GetCurrency(), 3000);
  EXPECT_FALSE(prefs().HasKey("OwnedColor0"));

  prefs().SetInt("Currency", 5000);
  paint.OnClick();
  paint.OnClick();  // the same frame: already bought, nothing taken twice
  EXPECT_EQ(KZ_API::GetCurrency(), 0);
  EXPECT_EQ(prefs().GetInt("OwnedColor0"), 1);
  EXPECT_EQ(vehicle::PreferenceHelper::GetColor(prefs(), "CoupeBodyColor", {}), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  Frame();
  EXPECT_EQ(PriceLabel(paint).text, "UNLOCKED");
  EXPECT_FALSE(TagShown(paint));
  paint.OnClick();
  EXPECT_EQ(vehicle::PreferenceHelper::GetColor(prefs(), "CoupeBodyColor", {}), (engine::Color{1, 0.5f, 0, 1.5f}));
  EXPECT_EQ(KZ_API::GetCurrency(), 0);
}

TEST_F(ShopTest, AFreePaintIsOwnedOnItsFirstFrame) {
  auto& paint = ItemControl("Gray Paint").AddComponent<KZ_UIModificationColor>();
  paint._pickedColor = pickedColor::Gray;
  Frame();
  EXPECT_EQ(prefs().GetInt("OwnedColor9"), 1);
  EXPECT_EQ(PriceLabel(paint).text, "UNLOCKED");
  paint.OnClick();
  EXPECT_EQ(vehicle::PreferenceHelper::GetColor(prefs(), "CoupeBodyColor", {}), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ShopTest, AWheelSellsAtTheCataloguePriceAndFitsOnceOwned) {
  const auto catalogue = KZ_SelectableWheels::Instance();
  ASSERT_TRUE(catalogue && catalogue->wheels.size() >= 2);
  auto& stock = ItemControl("Stock Wheel").AddComponent<KZ_UIModificationWheel>();
  auto& sport = ItemControl("Sport Wheel").AddComponent<KZ_UIModificationWheel>();
  sport.wheelIndex = 1;
  const int32_t price = catalogue->wheels[1].price;
  ASSERT_GT(price, 0);
  prefs().SetInt("Currency", price - 1);
  Frame();
  EXPECT_EQ(PriceLabel(stock).text, "UNLOCKED");  // the free stock wheel
  EXPECT_EQ(PriceLabel(sport).text, std::to_string(price));

  sport.OnClick();
  EXPECT_EQ(PopupText(), "-  " + std::to_string(price) + " ");
  EXPECT_FALSE(prefs().HasKey("OwnedWheel1"));

  prefs().SetInt("Currency", price);
  sport.OnClick();
  EXPECT_EQ(KZ_API::GetCurrency(), 0);
  EXPECT_FALSE(prefs().HasKey("CoupeSelectedWheel"));  // bought, not fitted
  sport.OnClick();
  EXPECT_EQ(prefs().GetInt("CoupeSelectedWheel"), 1);
  Frame();
  EXPECT_EQ(PriceLabel(sport).text, "UNLOCKED");
}

TEST_F(ShopTest, AnUpgradeTakesItsPriceForEachLevelUpToFiveAndNothingAfter) {
  engine::GameObject& control = ItemControl("Engine Upgrade");
  auto& upgrade = control.AddComponent<KZ_UIModificationUpgrade>();
  upgrade.priceLabel = &PriceLabel(upgrade);
  upgrade.OnCreated();  // its price tag is found when it is created, after the editor set the label
  upgrade.upgradePrice = 1000;
  prefs().SetInt("Currency", 999);
  Frame();
  EXPECT_EQ(upgrade.priceLabel->text, "1000");
  upgrade.OnClick();  // too little: nothing at all, not even the popup
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(prefs().GetInt("CoupeEngineLevel"), 0);

  prefs().SetInt("Currency", 10000);
  prefs().SetInt("CoupeEngineLevel", 4);
  coupe.root->SetActive(false);
  coupe.root->SetActive(true);  // re-dressed at level 4
  control.SetActive(false);
  control.SetActive(true);  // re-enabled: finds the shown car again
  Frame();
  upgrade.OnClick();
  upgrade.OnClick();  // the same frame, before the manager's mirror shows 5: no second charge
  EXPECT_EQ(prefs().GetInt("CoupeEngineLevel"), 5);
  EXPECT_EQ(KZ_API::GetCurrency(), 9000);
  Frame();
  Frame();
  EXPECT_TRUE(upgrade.fullyUpgraded);
  EXPECT_EQ(upgrade.priceLabel->text, "UPGRADED");
  EXPECT_FALSE(TagShown(upgrade));
  upgrade.OnClick();
  EXPECT_EQ(KZ_API::GetCurrency(), 9000);
}

TEST_F(ShopTest, FamilyItemsShowTheShortfallBuyAndFitAndKnowWhatIsOwned) {
  auto& spoiler = FamilyItem<KZ_UI_Spoiler>("Spoiler 1", 1, 5000);
  auto& noSpoiler = FamilyItem<KZ_UI_Spoiler>("No Spoiler", -1, 5000);
  auto& stockBumper = FamilyItem<KZ_UI_Bumper>("Bumper 0", 0, 5000);
  auto& noBumper = FamilyItem<KZ_UI_Bumper>("No Bumper", -1, 5000);
  auto& siren = FamilyItem<KZ_UI_Siren>("Siren 0", 0, 3000);
  EXPECT_TRUE(spoiler.buyButton->activeSelf());
  EXPECT_EQ(spoiler.priceText->text, "5000");
  EXPECT_FALSE(noSpoiler.buyButton->activeSelf());
  EXPECT_EQ(noSpoiler.priceText->text, "");
  EXPECT_FALSE(stockBumper.buyButton->activeSelf());
  EXPECT_TRUE(noBumper.buyButton->activeSelf());

  prefs().SetInt("Currency", 3000);
  spoiler.Buy();  // short by 2000: the popup says so and nothing changes
  EXPECT_EQ(PopupText(), "-  2000 ");
  EXPECT_EQ(KZ_API::GetCurrency(), 3000);
  EXPECT_EQ(coupe.Shown("Spoilers"), "000");

  siren.Buy();  // exactly the price
  EXPECT_EQ(KZ_API::GetCurrency(), 0);
  EXPECT_EQ(coupe.Shown("Sirens"), "10");
  EXPECT_EQ(prefs().GetInt("CoupeSelectedSiren"), 0);
  EXPECT_FALSE(siren.buyButton->activeSelf());
  siren.Buy();  // owned: fitted again, nothing taken
  EXPECT_EQ(KZ_API::GetCurrency(), 0);

  // A spoiler bought while one car is shown stays owned on the next one (the item remembers it).
  prefs().SetInt("Currency", 5000);
  spoiler.Buy();
  EXPECT_EQ(coupe.Shown("Spoilers"), "010");
  DressedCar drifter = Build("Drifter");
  Show(drifter);
  Frame();
  spoiler.Upgrade();
  EXPECT_EQ(drifter.Shown("Spoilers"), "010");
  EXPECT_EQ(prefs().GetInt("DrifterSelectedSpoiler"), 1);
  EXPECT_EQ(KZ_API::GetCurrency(), 0);
}

TEST_F(ShopTest, ANeonColourIsOwnedPerCarAndADecalDesignOnEveryCar) {
  auto& yellow = FamilyItem<KZ_UI_Neon>("Yellow Neon", 3, 2000);
  auto& design = FamilyItem<KZ_UI_SetDecal>("Design 4", 4, 1500);
  prefs().SetInt("Currency", 10000);
  yellow.Buy();
  EXPECT_EQ(prefs().GetInt("CoupeNeon_Yellow"), 1);
  EXPECT_EQ(coupe.Shown("Neons"), "000100");
  garage->SetDecalIndex(2);
  design.Buy();
  EXPECT_EQ(prefs().GetInt("Decal_4"), 1);
  EXPECT_EQ(prefs().GetInt("CoupeLeftDecal"), 4);
  EXPECT_EQ(KZ_API::GetCurrency(), 6500);

  DressedCar drifter = Build("Drifter");
  Show(drifter);
  yellow.gameObject().SetActive(false);
  yellow.gameObject().SetActive(true);  // the panel opens again over the other car
  design.gameObject().SetActive(false);
  design.gameObject().SetActive(true);
  EXPECT_FALSE(yellow.purchased);
  EXPECT_TRUE(yellow.buyButton->activeSelf());
  EXPECT_TRUE(design.purchased);
  garage->SetDecalIndex(0);
  design.SetDecal();
  EXPECT_EQ(prefs().GetInt("DrifterFrontDecal"), 4);
  EXPECT_EQ(KZ_API::GetCurrency(), 6500);
}

// Every kind at one coin short and then at exactly its price: the shortfall popup (the full price
// for paints and wheels, the shortfall for the family, nothing for upgrades) with nothing changed,
// then the purchase leaving 0 coins and storing what it bought.
TEST_F(ShopTest, EveryKindRefusesOneCoinShortAndBuysAtExactlyItsPrice) {
  const int32_t wheelPrice = KZ_SelectableWheels::Instance()->wheels.at(1).price;
  struct Kind {
    const char* name;
    int32_t price;
    std::string popup;  // after the short purchase; empty for none
    std::function<void()> buy;
    const char* storedKey;  // what the purchase stores
    int32_t stored;
  };
  auto& paint = ItemControl("Blue Paint").AddComponent<KZ_UIModificationColor>();
  paint._pickedColor = pickedColor::Blue;
  paint.colorPrice = 700;
  auto& wheel = ItemControl("Sport Wheel").AddComponent<KZ_UIModificationWheel>();
  wheel.wheelIndex = 1;
  auto& upgrade = ItemControl("Brake Upgrade").AddComponent<KZ_UIModificationUpgrade>();
  upgrade.upgradeClass = UpgradeClass::Brake;
  upgrade.upgradePrice = 900;
  auto& spoiler = FamilyItem<KZ_UI_Spoiler>("Spoiler 3", 2, 1000);
  auto& siren = FamilyItem<KZ_UI_Siren>("Siren 2", 1, 1100);
  auto& bumper = FamilyItem<KZ_UI_Bumper>("Bumper 2", 1, 1200);
  auto& neon = FamilyItem<KZ_UI_Neon>("Green Neon", 1, 1300);
  auto& decal = FamilyItem<KZ_UI_SetDecal>("Design 2", 2, 1400);
  Frame();
  const Kind kinds[] = {
      {"paint", 700, "-  700 ", [&] { paint.OnClick(); }, "OwnedColor3", 1},
      {"wheel", wheelPrice, "-  " + std::to_string(wheelPrice) + " ", [&] { wheel.OnClick(); }, "OwnedWheel1", 1},
      {"upgrade", 900, "", [&] { upgrade.OnClick(); }, "CoupeBrakeLevel", 1},
      {"spoiler", 1000, "-  1 ", [&] { spoiler.Buy(); }, "CoupeSelectedSpoiler", 2},
      {"siren", 1100, "-  1 ", [&] { siren.Buy(); }, "CoupeSelectedSiren", 1},
      {"bumper", 1200, "-  1 ", [&] { bumper.Buy(); }, "CoupeSelectedBumper", 1},
      {"neon", 1300, "-  1 ", [&] { neon.Buy(); }, "CoupeNeon_Green", 1},
      {"decal", 1400, "-  1 ", [&] { decal.Buy(); }, "Decal_2", 1},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ClosePopup();
    prefs().SetInt("Currency", kind.price - 1);
    kind.buy();
    EXPECT_EQ(PopupShown(), !kind.popup.empty());
    EXPECT_EQ(PopupShown() ? PopupText() : "", kind.popup);
    EXPECT_EQ(KZ_API::GetCurrency(), kind.price - 1);
    EXPECT_FALSE(prefs().HasKey(kind.storedKey));

    ClosePopup();
    prefs().SetInt("Currency", kind.price);
    kind.buy();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(KZ_API::GetCurrency(), 0);
    EXPECT_EQ(prefs().GetInt(kind.storedKey, -9), kind.stored);
  }
  EXPECT_EQ(coupe.Shown("Spoilers"), "001");
  EXPECT_EQ(coupe.Shown("Neons"), "010000");
  EXPECT_EQ(coupe.SlotRenderer(0).sharedMaterial(), designs[2]);
}

}  // namespace
}  // namespace customization_test
