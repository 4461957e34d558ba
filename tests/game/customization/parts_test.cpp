// The garage's operations on the managers: fitting body-kit parts, the neon colours they own,
// painting the body and the spoilers, bumpers taking the paint when shown, decals by slot, wheels.
#include <gtest/gtest.h>

#include "dressed_car_fixture.hpp"

namespace customization_test {
namespace {

using PartsTest = DressedCarTest;

// Fits the six neons one after another and then none, on the same car. Each step must light only
// its own part: neon 2 gives "001000", stores 2 as the selection and sets CoupeNeon_Blue to 1.
TEST_F(PartsTest, FittingANeonOwnsItsColourOnThisCarForGood) {
  struct Case {
    int32_t neon;
    const char* shown;
    const char* colourKey;  // null: none is stored
  };
  // The -1 row comes last, so the ownership check after the loop runs with no neon fitted and
  // shows that removing one takes no colour away.
  const Case cases[] = {{2, "001000", "CoupeNeon_Blue"},   {3, "000100", "CoupeNeon_Yellow"},
                        {0, "100000", "CoupeNeon_Red"},    {4, "000010", "CoupeNeon_Orange"},
                        {5, "000001", "CoupeNeon_White"},  {1, "010000", "CoupeNeon_Green"},
                        {-1, "000000", nullptr}};
  DressedCar car = Build();
  auto* neons = car.applier->neonManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.neon);
    neons->Upgrade(c.neon);
    EXPECT_EQ(car.Shown("Neons"), c.shown);
    // The fallback 9 matches no row, so a missing key fails here; a fallback of -1 would let it
    // pass in the last row.
    EXPECT_EQ(prefs().GetInt("CoupeSelectedNeon", 9), c.neon);
    if (c.colourKey) {
      EXPECT_EQ(prefs().GetInt(c.colourKey, 0), 1);
    }
  }
  for (const char* colour : {"Red", "Green", "Blue", "Yellow", "Orange", "White"})
    EXPECT_TRUE(prefs().HasKey(std::string("CoupeNeon_") + colour)) << colour << " stays owned";
}

TEST_F(PartsTest, ASeventhNeonStoresOnlyItsPosition) {
  // The car is activated only after the extra part hangs under Neons, so its first enabling
  // already sees seven.
  DressedCar car = Build("Coupe", false);
  engine::GameObject& seventh = e.CreateObject("Neons 6");
  seventh.transform().SetParent(car.root->transform().Find("Neons"), false);
  seventh.AddComponent<KZ_VehicleUpgrade_Neon>();
  car.root->SetActive(true);
  const size_t keysBefore = prefs().size();
  car.applier->neonManager()->Upgrade(6);
  EXPECT_EQ(car.Shown("Neons"), "0000001");
  EXPECT_EQ(prefs().GetInt("CoupeSelectedNeon", 9), 6);
  // Exactly one new key, the selection; a colour key stored for position 6 would make it two.
  EXPECT_EQ(prefs().size(), keysBefore + 1);
}

TEST_F(PartsTest, NoSpoilerIsStoredAndStaysOffAtTheNextEnabling) {
  prefs().SetInt("CoupeSelectedSpoiler", 1);
  DressedCar car = Build();
  EXPECT_EQ(car.Shown("Spoilers"), "010");
  car.applier->spoilerManager()->Upgrade(-1);
  EXPECT_EQ(car.Shown("Spoilers"), "000");
  EXPECT_EQ(prefs().GetInt("CoupeSelectedSpoiler", 9), -1);
  // Enabling the car again dresses it from the store, where -1 has replaced the 1 set at the
  // start, so the old spoiler must not come back.
  car.root->SetActive(false);
  car.root->SetActive(true);
  EXPECT_EQ(car.Shown("Spoilers"), "000");
}

TEST_F(PartsTest, PaintingShowsOnBodyAndSpoilersAndOnTheBumperOnceShownAgain) {
  DressedCar car = Build();
  const engine::Color red{1, 0, 0, 1};
  car.applier->paintManager()->Paint(red);
  car.applier->spoilerManager()->Paint(red);
  // The body shows the paint times 0.75 in all four channels, alpha included, while the store
  // keeps the full red checked below.
  ExpectColor(car.body->sharedMaterial()->color(), {0.75f, 0, 0, 0.75f});
  // Hidden spoilers are painted too, undarkened.
  ExpectColor(car.spoilerBody->sharedMaterial()->color(), red);
  ExpectColor(vehicle::PreferenceHelper::GetColor(prefs(), "CoupeBodyColor", {}), red);
  // The bumper takes the paint only once it is shown again.
  ExpectColor(car.bumperBody->sharedMaterial()->color(), {0.5f, 0.5f, 0.5f, 1});
  // Fitting bumper 1 hides bumper 0, and going back shows it again, which is the moment it takes
  // the paint.
  car.applier->bumperManager()->Upgrade(1);
  car.applier->bumperManager()->Upgrade(0);
  ExpectColor(car.bumperBody->sharedMaterial()->color(), red);
}

TEST_F(PartsTest, APartWithoutAMaterialNumberKeepsItsOwnColour) {
  DressedCar car = Build();
  auto& spoiler = *car.Part("Spoilers", 0).GetComponent<KZ_VehicleUpgrade_Spoiler>();
  // With -1 the part names no material to paint, so painting green must leave the colour read on
  // the next line as it was.
  spoiler.index = -1;
  const engine::Color own = car.spoilerBody->sharedMaterial()->color();
  car.applier->spoilerManager()->Paint({0, 1, 0, 1});
  ExpectColor(car.spoilerBody->sharedMaterial()->color(), own);
}

TEST_F(PartsTest, DecalsGoOnTheSelectedSlotAndAreStoredUnderItsName) {
  DressedCar car = Build();
  auto* decals = car.applier->decalManager();
  decals->selectedIndex = 2;
  decals->SetDecalMaterial(4);
  EXPECT_EQ(car.SlotRenderer(2).sharedMaterial(), designs[4]);
  EXPECT_EQ(prefs().GetInt("CoupeLeftDecal", 9), 4);
  decals->SetDecalMaterial(-1);
  EXPECT_EQ(car.SlotRenderer(2).sharedMaterial(), nullMaterial);
  EXPECT_EQ(prefs().GetInt("CoupeLeftDecal", 9), -1);
  decals->selectedIndex = 0;
  // kDesigns is one past the last design. Unlike -1 above, which is stored as the choice of no
  // decal, a number out of range writes no key, and the slot still shows the null material.
  decals->SetDecalMaterial(kDesigns);  // no such design
  EXPECT_EQ(car.SlotRenderer(0).sharedMaterial(), nullMaterial);
  EXPECT_FALSE(prefs().HasKey("CoupeFrontDecal"));
}

TEST_F(PartsTest, AChosenWheelIsStoredAndFittedAgainAtTheNextEnabling) {
  DressedCar car = Build();
  car.applier->wheelManager()->UpdateWheel(3);
  EXPECT_EQ(prefs().GetInt("CoupeSelectedWheel", -1), 3);
  const float fitted = car.car->wheels().front()->radius;
  EXPECT_NE(car.car->wheels().front()->wheelModel()->name().find("Deep Dish"), std::string::npos);
  car.root->SetActive(false);
  // The radius is spoiled while the car is off, so the last check passes only if enabling fits the
  // stored wheel again; otherwise the old radius would simply have survived.
  car.car->wheels().front()->radius = 0.2f;
  car.root->SetActive(true);
  EXPECT_FLOAT_EQ(car.car->wheels().front()->radius, fitted);
}

}  // namespace
}  // namespace customization_test
