// What the game asks of the package besides driving: spawning and registering the player's car,
// changing wheels, loading stored statistics, the mobile controller kind and the information label.
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace vehicle {
namespace {

// Length of one simulated frame. Tests that destroy or replace objects step this far before they
// look, so that the removal has been carried out.
constexpr float kFrame = 1.0f / 60;

// Googletest builds a new fixture for each test, so every test gets its own engine. The engine is
// declared before the template, so it exists first and goes last.
class Operations : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::Template coupe = StandardCarTemplate("Coupe");
};

TEST_F(Operations, SpawnPlacesACopyWithItsThreeSwitches) {
  struct Case {
    bool registerAsPlayer, controllable, engineRunning;
  };
  // Any two of the three switches differ in at least one row, so swapped arguments in SpawnVehicle
  // would fail here. The last row, for instance, has control on with the engine off.
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    const engine::Vec3 where{5, 1, -3};
    const engine::Quat facing = engine::Quat::Euler(0, 90, 0);
    VehicleController* car =
        SpawnVehicle(coupe, where, facing, c.registerAsPlayer, c.controllable, c.engineRunning);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->objectName(), "Coupe");
    EXPECT_EQ(car->transform().position(), where);
    EXPECT_EQ(car->canControl, c.controllable);
    EXPECT_EQ(car->engineRunning, c.engineRunning);
    EXPECT_EQ(car->wheels().size(), 4u);
    // Checks both directions at once: a registered car must be the active one, an unregistered car
    // must not be.
    EXPECT_EQ(VehicleSceneManager::Get().activePlayerVehicle() == car, c.registerAsPlayer);
    // Clears the registration so that the next case starts without a player's car.
    VehicleSceneManager::Get().SetActivePlayerVehicle(nullptr);
  }
}

TEST_F(Operations, RegisteringMakesTheCarThePlayersAndForgetsItOnceDestroyed) {
  VehicleController* first = SpawnVehicle(coupe, {}, {}, true, false, false);
  // Spawned with all three switches off, so the control and running engine seen below can come
  // only from RegisterPlayerVehicle.
  VehicleController* second = SpawnVehicle(coupe, {10, 0, 0}, {}, false, false, false);
  RegisterPlayerVehicle(*second, true, true);
  EXPECT_EQ(VehicleSceneManager::Instance()->activePlayerVehicle(), second);
  EXPECT_TRUE(second->canControl);
  EXPECT_TRUE(second->engineRunning);
  EXPECT_FALSE(first->canControl);
  // From the step on, `second` points at a destroyed car; it may no longer be followed, and the
  // manager must have dropped it too.
  e.Destroy(&second->gameObject());
  e.Step(kFrame);
  EXPECT_EQ(VehicleSceneManager::Get().activePlayerVehicle(), nullptr);
}

TEST_F(Operations, ATemplateWithoutAControllerIsReportedAndLeavesNothing) {
  engine::LogCapture log;
  // The build function adds nothing, so the spawned object has no controller to return.
  const engine::Template crate("Crate", [](engine::GameObject&) {});
  EXPECT_EQ(SpawnVehicle(crate, {}, {}, true, true, true), nullptr);
  EXPECT_TRUE(log.Contains("car template 'Crate' has no VehicleController"));
  e.Step(kFrame);
  // Searches for any Transform at all, so an abandoned "Crate" object would be found whatever its
  // name.
  EXPECT_EQ(e.FindFirst<engine::Transform>(), nullptr);
  EXPECT_EQ(VehicleSceneManager::Get().activePlayerVehicle(), nullptr);
}

TEST_F(Operations, ChangeWheelsSwapsEveryModelAndTakesTheNewRadius) {
  VehicleController* car = SpawnVehicle(coupe, {}, {}, false, true, true);
  // Kept to compare addresses only: the models they point at are gone after the step below.
  std::vector<engine::GameObject*> old;
  for (WheelCollider* w : car->wheels()) old.push_back(w->wheelModel());
  const engine::Template sport = WheelTemplate("Sport Wheel", 0.38f);
  EXPECT_TRUE(ChangeWheels(*car, sport, true));
  e.Step(kFrame);
  for (size_t i = 0; i < car->wheels().size(); ++i) {
    const WheelCollider* w = car->wheels()[i];
    ASSERT_NE(w->wheelModel(), nullptr);
    EXPECT_NE(w->wheelModel(), old[i]);
    EXPECT_EQ(w->wheelModel()->name(), "Sport Wheel");
    EXPECT_EQ(w->wheelModel()->transform().parent(), &w->transform());
    EXPECT_FLOAT_EQ(w->radius, 0.38f);
    EXPECT_EQ(w->transform().childCount(), 1u) << "the old model is gone";
  }
  // Without applyRadius the radius stays.
  EXPECT_TRUE(ChangeWheels(*car, WheelTemplate("Small Wheel", 0.3f), false));
  EXPECT_FLOAT_EQ(car->wheels()[0]->radius, 0.38f);
}

TEST_F(Operations, ChangeWheelsWithATemplateOfUnknownSizeKeepsTheRadius) {
  engine::LogCapture log;
  VehicleController* car = SpawnVehicle(coupe, {}, {}, false, true, true);
  const engine::Template bare("Bare Rim", [](engine::GameObject&) {});
  // False reports that no radius could be taken, not that the swap was refused: the rim is on the
  // wheel at the end.
  EXPECT_FALSE(ChangeWheels(*car, bare, true));
  EXPECT_TRUE(log.Contains("wheel template 'Bare Rim' has no WheelModel"));
  EXPECT_FLOAT_EQ(car->wheels()[0]->radius, 0.34f);
  EXPECT_EQ(car->wheels()[0]->wheelModel()->name(), "Bare Rim");
}

TEST_F(Operations, ACarSpecWithImpossibleSizesIsReportedAndBuiltStandard) {
  engine::LogCapture log;
  CarSpec plan;
  plan.wheelRadius = -0.3f;
  // NaN makes every ordered comparison false, so a check such as "mass <= 0" alone would let it
  // through.
  plan.mass = std::numeric_limits<float>::quiet_NaN();
  engine::GameObject& root = e.CreateObject("Odd Car");
  VehicleController& car = BuildStandardCar(root, plan);
  EXPECT_TRUE(log.Contains("BuildStandardCar 'Odd Car': wheel radius -0.3"));
  EXPECT_TRUE(log.Contains("BuildStandardCar 'Odd Car': mass nan"));
  EXPECT_FLOAT_EQ(car.wheels()[0]->radius, CarSpec{}.wheelRadius);
  EXPECT_FLOAT_EQ(car.rigidbody()->mass(), CarSpec{}.mass);
}

TEST_F(Operations, LoadStatsAsksTheCustomisationToApplyItsStoredValues) {
  VehicleController* car = SpawnVehicle(coupe, {}, {}, true, true, true);
  std::vector<VehicleController*> asked;
  // onLoadStats belongs to the class, and the handler captures the local `asked` by reference, so
  // it must be unsubscribed before this test returns. The second LoadStats shows that it was:
  // `asked` still holds one entry.
  const auto id =
      VehicleCustomizer::onLoadStats.Subscribe([&](VehicleController& c) { asked.push_back(&c); });
  VehicleCustomizer::LoadStats(*car);
  VehicleCustomizer::onLoadStats.Unsubscribe(id);
  VehicleCustomizer::LoadStats(*car);
  EXPECT_EQ(asked, std::vector<VehicleController*>{car});
}

TEST_F(Operations, MobileControllerKindIsKeptForTheRunAndABadKindRefused) {
  engine::LogCapture log;
  EXPECT_EQ(Settings().mobileController(), MobileController::TouchScreen);
  EXPECT_TRUE(Settings().SetMobileController(2));
  EXPECT_EQ(Settings().mobileController(), MobileController::SteeringWheel);
  // Numbers on both sides of the accepted 2 are refused, and the last good kind stays in force.
  EXPECT_FALSE(Settings().SetMobileController(4));
  EXPECT_FALSE(Settings().SetMobileController(-1));
  EXPECT_EQ(Settings().mobileController(), MobileController::SteeringWheel);
  EXPECT_TRUE(log.Contains("SetMobileController: kind 4 is not one of"));
}

TEST_F(Operations, InformationLabelShowsATextThenClearsItAndSurvivesSceneLoads) {
  InformationLabel::Show("Joining Random Room", 1);
  InformationLabel& label = InformationLabel::Get();
  ASSERT_NE(label.label(), nullptr);
  EXPECT_EQ(label.text(), "Joining Random Room");
  e.RunFor(0.5, kFrame);
  EXPECT_EQ(label.text(), "Joining Random Room");
  // 0.5 s and 0.6 s make 1.1 s, just past the one second asked for, so the text is cleared.
  e.RunFor(0.6, kFrame);
  EXPECT_EQ(label.text(), "");
  // A duration of 0 sets no end: the text is still there after the scene load and ten more
  // seconds.
  InformationLabel::Show("Creating New Room", 0);
  e.buildList().Add(
      {.buildIndex = 1, .name = "Track", .path = "Scenes/Track", .build = [](engine::Scene&) {}});
  e.LoadScene(1);
  e.RunFor(10, kFrame);
  EXPECT_EQ(InformationLabel::Get().text(), "Creating New Room");
  EXPECT_EQ(&InformationLabel::Get(), &label) << "one label, kept across the load";
}

}  // namespace
}  // namespace vehicle
