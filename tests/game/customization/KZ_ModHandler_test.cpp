// The garage controller: buttons that follow the shown car's managers, the level labels, the class
// panels and button colours, painting, wheels and upgrades through the managers, and BuyProperty.
#include "game/customization/KZ_ModHandler.hpp"

#include <gtest/gtest.h>

#include "game/customization/KZ_ModApplier.hpp"
#include "game/profile/KZ_API.hpp"
#include "garage_fixture.hpp"

namespace customization_test {
namespace {

using Buttons = engine::Handle<engine::Button> KZ_ModHandler::*;
// The eight buttons that follow a manager, in the controller's order.
constexpr Buttons kManagedButtons[] = {&KZ_ModHandler::upgradeButton,   &KZ_ModHandler::decalsButton,
                                       &KZ_ModHandler::spoilersButton,  &KZ_ModHandler::sirensButton,
                                       &KZ_ModHandler::neonsButton,     &KZ_ModHandler::rimButton,
                                       &KZ_ModHandler::bodyPaintButton, &KZ_ModHandler::bumpersButton};

TEST_F(GarageTest, TheButtonsFollowTheShownCarsManagersAndTheLabelsItsLevels) {
  for (Buttons button : kManagedButtons) EXPECT_TRUE((garage->*button)->interactable);
  for (auto label : {garage->speedUpgradeLevel, garage->handlingUpgradeLevel, garage->brakeUpgradeLevel})
    EXPECT_EQ(label->text, "0");

  // A bare car: nothing to modify but the customization button, and the labels keep their text.
  engine::GameObject& bare = e.CreateObject("Bare");
  vehicle::BuildStandardCar(bare);
  KZ_ModApplier::AddTo(bare);
  garage->customizationButton->interactable = false;
  Show(DressedCar{&bare});
  garage->speedUpgradeLevel->text = "4";
  Frame();
  for (Buttons button : kManagedButtons) EXPECT_FALSE((garage->*button)->interactable);
  EXPECT_FALSE(garage->customizationButton->interactable);
  EXPECT_EQ(garage->speedUpgradeLevel->text, "4");

  // Back to the full car; then, without a shown car, the controller keeps working on the last one.
  Show(coupe);
  Frame();
  menu->currentCar = nullptr;
  Frame();
  for (Buttons button : kManagedButtons) EXPECT_TRUE((garage->*button)->interactable);
  EXPECT_EQ(garage->speedUpgradeLevel->text, "0");
  EXPECT_EQ(garage->CurrentApplier(), coupe.applier);
}

TEST_F(GarageTest, ChoosingAClassShowsOnlyItsPanelAndItsButtonTurnsGreen) {
  garage->ChooseClass(garage->wheelClass.get());
  garage->CheckButtonColors(garage->rimButton.get());
  EXPECT_TRUE(garage->wheelClass->activeSelf());
  EXPECT_FALSE(garage->colorClass->activeSelf());
  const engine::Color idle{0.2f, 0.3f, 0.4f, 1};
  EXPECT_EQ(garage->rimButton->GetComponent<engine::Image>()->color, KZ_ModHandler::kChosenButtonColor);

  garage->bodyPaintButton->GetComponent<engine::Image>()->color = engine::Color::Red();  // the idle colour was taken at creation
  garage->CheckButtonColors(garage->decalsButton.get());
  EXPECT_EQ(garage->rimButton->GetComponent<engine::Image>()->color, idle);
  EXPECT_EQ(garage->bodyPaintButton->GetComponent<engine::Image>()->color, idle);
  EXPECT_EQ(garage->decalsButton->GetComponent<engine::Image>()->color, KZ_ModHandler::kChosenButtonColor);

  garage->ChooseClass(nullptr);
  for (auto panel : {garage->colorClass, garage->wheelClass, garage->modificationClass, garage->upgradesClass,
                     garage->decalsClass, garage->neonsClass, garage->spoilerClass, garage->sirenClass,
                     garage->bumperClass})
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(GarageTest, PaintingReachesTheSpoilersOnlyWhenTheyCarryThePaint) {
  for (bool paintSpoilers : {true, false}) {
    SCOPED_TRACE(paintSpoilers);
    coupe.applier->spoilerManager()->paintSpoilers = paintSpoilers;
    const engine::Color before = coupe.spoilerBody->sharedMaterial()->color();
    const engine::Color paint = paintSpoilers ? engine::Color::Blue() : engine::Color::Green();
    garage->Paint(paint);
    EXPECT_EQ(coupe.body->sharedMaterial()->color(), paint * 0.75f);
    EXPECT_EQ(coupe.spoilerBody->sharedMaterial()->color(), paintSpoilers ? paint : before);
    EXPECT_EQ(vehicle::PreferenceHelper::GetColor(prefs(), "CoupeBodyColor", {}), paint);
  }
}

TEST_F(GarageTest, WheelsUpgradesAndTheDecalSlotGoThroughTheShownCarsManagers) {
  garage->ChangeWheels(1);
  EXPECT_EQ(prefs().GetInt("CoupeSelectedWheel", -1), 1);
  garage->UpgradeSpeed();
  garage->UpgradeHandling();
  garage->UpgradeHandling();
  garage->UpgradeBrake();
  EXPECT_EQ(prefs().GetInt("CoupeEngineLevel"), 1);
  EXPECT_EQ(prefs().GetInt("CoupeHandlingLevel"), 2);
  EXPECT_EQ(prefs().GetInt("CoupeBrakeLevel"), 1);
  Frame();
  EXPECT_EQ(garage->handlingUpgradeLevel->text, "2");
  garage->SetDecalIndex(2);
  EXPECT_EQ(coupe.applier->decalManager()->selectedIndex, 2);
}

TEST_F(GarageTest, BuyPropertyStoresTheKeyAndTakesThePriceOnceAndNeverOverdraws) {
  prefs().SetInt("Currency", 800);
  EXPECT_TRUE(garage->BuyProperty(500, "OwnedColor3"));
  EXPECT_EQ(prefs().GetInt("OwnedColor3"), 1);
  EXPECT_EQ(KZ_API::GetCurrency(), 300);
  // Already owned: no second charge.
  EXPECT_TRUE(garage->BuyProperty(200, "OwnedColor3"));
  EXPECT_EQ(KZ_API::GetCurrency(), 300);
  // More than the balance: nothing stored, nothing taken.
  EXPECT_FALSE(garage->BuyProperty(500, "OwnedWheel1"));
  EXPECT_FALSE(prefs().HasKey("OwnedWheel1"));
  EXPECT_EQ(KZ_API::GetCurrency(), 300);
}

}  // namespace
}  // namespace customization_test
