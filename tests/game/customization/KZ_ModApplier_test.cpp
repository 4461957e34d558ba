// The applier dressing a car from the store when it is enabled: a fresh install, a fully stored
// dress, re-dressing at every enabling, the keys of a car named at run time and the captured values.
#include "game/customization/KZ_ModApplier.hpp"

#include <gtest/gtest.h>

#include "dressed_car_fixture.hpp"
#include "game/customization/mod_keys.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace customization_test {
namespace {

// The stored dress used below, under the vehicle name `v`.
void StoreDress(engine::Preferences& prefs, const std::string& v) {
  // The numbers are positions counted from 0, so spoiler 2 shows as "001" among three and neon 3
  // as "000100" among six.
  prefs.SetInt(v + "SelectedSpoiler", 2);
  prefs.SetInt(v + "SelectedNeon", 3);
  prefs.SetInt(v + "SelectedSiren", 1);
  prefs.SetInt(v + "SelectedBumper", 2);
  prefs.SetInt(v + "SelectedWheel", 1);
  prefs.SetInt(v + "FrontDecal", 4);
  // 0 is the first design, not an empty slot. The back and left slots get no key, so the captured
  // decals are {4, -1, -1, 0} in the order front, back, left, right.
  prefs.SetInt(v + "RightDecal", 0);
  prefs.SetInt(v + "EngineLevel", 5);
  vehicle::PreferenceHelper::SetColor(prefs, v + "BodyColor", {1, 0, 0, 1});
}

using ApplierTest = DressedCarTest;

TEST_F(ApplierTest, FreshInstallShowsTheStockCarAndStoresOnlyTheGreyPaint) {
  DressedCar car = Build();
  engine::GameObject* ownWheel = car.car->wheels().front()->wheelModel();
  EXPECT_EQ(car.Shown("Spoilers"), "000");
  EXPECT_EQ(car.Shown("Neons"), "000000");
  EXPECT_EQ(car.Shown("Sirens"), "00");
  // Without a key a bumper falls back to position 0, while spoilers, neons and sirens fall back to
  // none.
  EXPECT_EQ(car.Shown("Bumpers"), "100");
  EXPECT_EQ(car.car->wheels().front()->wheelModel(), ownWheel);
  // The root is enabled before its parts: the applier had the manager paint 0.75 of the grey and
  // captured it, then the paint component's own enabling showed 0.7 of it.
  ExpectColor(car.body->sharedMaterial()->color(), {0.35f, 0.35f, 0.35f, 0.7f});
  // The store keeps the grey unscaled. The body's 0.35 is 0.5 * 0.7 and the captured 0.375 is 0.5
  // * 0.75; the factor applies to alpha as well.
  ExpectColor(vehicle::PreferenceHelper::GetColor(prefs(), "CoupeBodyColor", {}), {0.5f, 0.5f, 0.5f, 1});
  ExpectColor(car.bumperBody->sharedMaterial()->color(), {0.5f, 0.5f, 0.5f, 1});
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(car.SlotRenderer(slot).sharedMaterial(), nullMaterial);
  EXPECT_EQ(car.applier->upgradeManager()->engineLevel, 0);
  // Looking up the other keys must not write their defaults, so a fresh profile gains this one
  // key.
  EXPECT_EQ(prefs().Keys(), std::vector<std::string>{"CoupeBodyColor"});

  const KZ_ModApplier::Look sent = car.applier->Captured();
  EXPECT_EQ(sent.spoiler, -1);
  EXPECT_EQ(sent.bumper, 0);
  EXPECT_EQ(sent.neon, -1);
  EXPECT_EQ(sent.siren, -1);
  EXPECT_EQ(sent.wheel, -1);
  EXPECT_EQ(sent.decals, (std::array<int32_t, 4>{-1, -1, -1, -1}));
  ExpectColor(sent.paint, {0.375f, 0.375f, 0.375f, 0.75f});
}

TEST_F(ApplierTest, DressesEveryManagerFromTheStoredKeysAndCapturesWhatItShows) {
  // Stored before the car is built, because Build activates the root and the applier reads the
  // keys at that moment.
  StoreDress(prefs(), "Coupe");
  DressedCar car = Build();
  EXPECT_EQ(car.Shown("Spoilers"), "001");
  ExpectColor(car.body->sharedMaterial()->color(), {0.7f, 0, 0, 0.7f});
  EXPECT_EQ(car.Shown("Neons"), "000100");
  EXPECT_EQ(car.Shown("Sirens"), "01");
  EXPECT_EQ(car.Shown("Bumpers"), "001");
  EXPECT_EQ(car.SlotRenderer(0).sharedMaterial(), designs[4]);
  EXPECT_EQ(car.SlotRenderer(1).sharedMaterial(), nullMaterial);
  EXPECT_EQ(car.SlotRenderer(3).sharedMaterial(), designs[0]);
  // The torque is 500 at level 0, as the reload test below shows, and level 5 brings it to 750.
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, 750);
  const auto* sport = car.car->wheels().front()->wheelModel();
  ASSERT_NE(sport, nullptr);
  // Changing the wheel also has to change the radius the car drives on, or model and physics would
  // disagree.
  EXPECT_FLOAT_EQ(car.car->wheels().front()->radius, sport->GetComponent<vehicle::WheelModel>()->radius);

  const KZ_ModApplier::Look sent = car.applier->Captured();
  EXPECT_EQ(sent.spoiler, 2);
  EXPECT_EQ(sent.bumper, 2);
  EXPECT_EQ(sent.neon, 3);
  EXPECT_EQ(sent.siren, 1);
  EXPECT_EQ(sent.wheel, 1);
  EXPECT_EQ(sent.decals, (std::array<int32_t, 4>{4, -1, -1, 0}));
  ExpectColor(sent.paint, {0.75f, 0, 0, 0.75f});
}

TEST_F(ApplierTest, EveryEnablingDressesTheCarAgainFromTheStore) {
  DressedCar car = Build();
  EXPECT_EQ(car.Shown("Spoilers"), "000");
  car.root->SetActive(false);
  // Written while the car is off, so nothing but the next enabling can bring these choices onto
  // it.
  StoreDress(prefs(), "Coupe");
  car.root->SetActive(true);
  EXPECT_EQ(car.Shown("Spoilers"), "001");
  EXPECT_EQ(car.Shown("Bumpers"), "001");
  car.root->SetActive(false);
  prefs().SetInt("CoupeSelectedSpoiler", -1);
  // A stored -1 is not the same as no key: it removes the bumper ("000"), while a missing key
  // shows the first one ("100").
  prefs().SetInt("CoupeSelectedBumper", -1);
  prefs().SetInt("CoupeFrontDecal", -1);
  car.root->SetActive(true);
  EXPECT_EQ(car.Shown("Spoilers"), "000");
  EXPECT_EQ(car.Shown("Bumpers"), "000");
  EXPECT_EQ(car.SlotRenderer(0).sharedMaterial(), nullMaterial);
  EXPECT_EQ(car.applier->Captured().spoiler, 2) << "with nothing shown the captured position stays";
}

TEST_F(ApplierTest, KeysBeginWithTheNameTheRootCarriesAtRunTime) {
  StoreDress(prefs(), "Coupe");
  StoreDress(prefs(), "Street 7");
  // Makes the two dresses differ, 0 here against 2 for the Coupe, so a key read under the wrong
  // name would show "001".
  prefs().SetInt("Street 7SelectedSpoiler", 0);
  DressedCar renamed = Build("Street 7");
  EXPECT_EQ(renamed.Shown("Spoilers"), "100");
  renamed.applier->spoilerManager()->Upgrade(1);
  // The default 9 is a value neither car stores, so a missing key would fail the check.
  EXPECT_EQ(prefs().GetInt("Street 7SelectedSpoiler", 9), 1);
  EXPECT_EQ(prefs().GetInt("CoupeSelectedSpoiler", 9), 2);

  EXPECT_EQ(mod_keys::PerCar("Coupe", mod_keys::kSelectedWheel), "CoupeSelectedWheel");
  EXPECT_EQ(mod_keys::Numbered("Decal_", -3), "Decal_-3");
  EXPECT_EQ(mod_keys::Numbered("OwnedWheel", 12), "OwnedWheel12");
  EXPECT_EQ(mod_keys::Numbered("OwnedColor", 0), "OwnedColor0");
}

TEST_F(ApplierTest, AStoredNumberTheCarDoesNotCarryShowsNothingInstead) {
  prefs().SetInt("CoupeSelectedSpoiler", 7);
  prefs().SetInt("CoupeSelectedWheel", 40);
  prefs().SetInt("CoupeFrontDecal", 99);
  // Opened before Build, since the car is dressed, and the warnings are logged, during activation.
  engine::LogCapture log;
  DressedCar car = Build();
  EXPECT_EQ(car.Shown("Spoilers"), "000");
  EXPECT_EQ(car.SlotRenderer(0).sharedMaterial(), nullMaterial);
  EXPECT_EQ(prefs().GetInt("CoupeFrontDecal", 0), 99) << "the stored choice is kept";
  // One line for each of the three numbers that do not fit. More are allowed, as other parts of
  // the build may log too.
  EXPECT_GE(log.lines().size(), 3u);
}

TEST_F(ApplierTest, TheScorerOffersTheApplierAndACarWithoutManagersIsLeftAsItIs) {
  DressedCar car = Build();
  EXPECT_EQ(car.root->GetComponent<KZ_PlayerManager>()->ModApplier(), car.applier);

  engine::GameObject& bare = e.CreateObject("Bare");
  // Kept inactive until the car and its applier are both on it, so the first enabling sees the
  // whole object.
  bare.SetActive(false);
  vehicle::BuildStandardCar(bare);
  auto& applier = KZ_ModApplier::AddTo(bare);
  bare.SetActive(true);
  EXPECT_EQ(applier.spoilerManager(), nullptr);
  // -1 although a stock car captures bumper 0: the default position needs a bumper manager to show
  // it.
  EXPECT_EQ(applier.Captured().bumper, -1);
  EXPECT_EQ(prefs().Keys(), std::vector<std::string>{"CoupeBodyColor"}) << "the bare car stored nothing";
}

TEST_F(ApplierTest, ReloadingTheCarsStatisticsAppliesItsStoredUpgradesWheelsAndPaintAgain) {
  DressedCar car = Build();
  DressedCar other = Build("GT");
  prefs().SetInt("CoupeEngineLevel", 5);
  prefs().SetInt("CoupeSelectedWheel", 2);
  vehicle::PreferenceHelper::SetColor(prefs(), "CoupeBodyColor", {0, 0, 1, 1});
  // The first car's new keys are already stored here, so its torque would leave 500 if it answered
  // a reload meant for another car.
  vehicle::VehicleCustomizer::LoadStats(*other.car);
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, 500) << "another car's reload";
  vehicle::VehicleCustomizer::LoadStats(*car.car);
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, 750);
  EXPECT_NE(car.car->wheels().front()->wheelModel()->name().find("Turbine"), std::string::npos);
  // Blue times 0.75, the manager's factor. The paint component is not enabled again by a reload,
  // so its 0.7 does not follow as it does after Build.
  ExpectColor(car.body->sharedMaterial()->color(), {0, 0, 0.75f, 0.75f});
  car.root->SetActive(false);
  // A level other than the applied one, so that a disabled car that still listened would move away
  // from 750.
  prefs().SetInt("CoupeEngineLevel", 2);
  vehicle::VehicleCustomizer::LoadStats(*car.car);
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, 750) << "a disabled car does not listen";
}

TEST_F(ApplierTest, OfflineThePhysicsStepLeavesTheCarUninitialized) {
  DressedCar car = Build();
  e.RunFrames(5, kFrame);
  // Build has already dressed the car by now, so being dressed does not by itself make it
  // initialized.
  EXPECT_FALSE(car.applier->isInitialized());
}

}  // namespace
}  // namespace customization_test
