// The catalogue's cars as the game builds them: each spawns from the catalogue as a drivable car
// at its price and drifts round the test track under the autopilot; their pace differs in the
// intended order; their lamps follow the low-beam flag; the catalogue's wheels fit every car.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/cars/car_lamps.hpp"
#include "content/cars/nitro_flame.hpp"
#include "content/content.hpp"
#include "content/test_track.hpp"
#include "game/customization/KZ_VehicleUpgrade_NOS.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// Puts each catalogue car through its paces in simulated time and checks what its controller,
// renderers, lamps and scorer report. Tests that only need a car call Park, which hands back a
// settled controller on flat ground, and Remove before the next car takes the same start. The sale
// test runs once per named car and goes through the real track scene instead: the choice of car is
// stored in the preferences and the spawned car is fetched from the gameplay manager. Time moves
// only when a test steps the engine, so every duration here is counted in sixtieths of a second.
constexpr float kFrame = 1.0f / 60.0f;

class PlayerCarsTest : public ::testing::Test {
 protected:
  PlayerCarsTest() { content::Register(e); }

  // Uses EXPECT, not ASSERT, because a fatal assertion returns void and cannot stand in a function
  // that returns a reference.
  const std::vector<SelectablePlayerCars>& Catalogue() {
    const auto cars = KZ_PlayerCars::Instance();
    EXPECT_NE(cars, nullptr);
    return cars->playerCars;
  }
  // A copy of catalogue car `index` at rest on flat ground (`groundSize` metres across, built the
  // first time), ready to drive along +z.
  vehicle::VehicleController& Park(size_t index, float groundSize = 400) {
    // Only the first call's size counts: a later Park in the same test that asks for another
    // groundSize gets the ground already there.
    if (!track_.ground) {
      vehicle::testing::TestTrackSpec plan;
      plan.groundSize = groundSize;
      track_ = vehicle::testing::BuildTestTrack(e, plan);
    }
    // The car starts 0.8 m above the start point and drops onto its wheels; the 1.5 s run, 90
    // frames, lets the suspension settle before a test measures anything.
    const engine::Vec3 start = track_.startPosition + engine::Vec3{0, 0.8f, 0};
    engine::GameObject& car = e.Instantiate(*Catalogue().at(index).car, start, track_.startRotation);
    e.RunFor(1.5f, kFrame);
    return *car.GetComponent<vehicle::VehicleController>();
  }
  // A frame runs after the destruction because Park puts the next car on the very same spot. The
  // caller's reference is dead once this returns.
  void Remove(vehicle::VehicleController& car) {
    e.Destroy(&car.gameObject());
    e.Step(kFrame);
  }

  engine::Engine e;

 private:
  // Without a ground until the first Park, which is how Park knows it still has to build one.
  vehicle::testing::TestTrack track_;
};

enum class Sale { Free, Coins, Diamonds };
struct CatalogueCar {
  const char* name;
  Sale sale;
};

class CatalogueCarTest : public PlayerCarsTest, public ::testing::WithParamInterface<CatalogueCar> {
 protected:
  // Looks the car up by name, so the order of the catalogue does not matter here. For an unknown
  // name find_if gives end(), and the result is the catalogue's size, which the test's ASSERT_LT
  // catches before it is used as an index.
  size_t Index() const {
    const auto& cars = KZ_PlayerCars::Instance()->playerCars;
    const auto named = [&](const SelectablePlayerCars& c) { return c.car->name() == GetParam().name; };
    const auto found = std::find_if(cars.begin(), cars.end(), named);
    return static_cast<size_t>(found - cars.begin());
  }
};

TEST_P(CatalogueCarTest, SpawnsAsADrivableCarAtItsPriceAndDriftsRoundTheTrack) {
  const CatalogueCar& expected = GetParam();
  const size_t index = Index();
  ASSERT_LT(index, Catalogue().size()) << expected.name << " is not in the catalogue";
  const SelectablePlayerCars& record = Catalogue()[index];
  // Online races spawn the car by this path.
  EXPECT_EQ(e.Get<engine::Resources>().Load(std::string("Player Cars/") + expected.name), record.car);
  const auto settings = KZ_Settings::Instance();
  ASSERT_NE(settings, nullptr);
  switch (expected.sale) {
    case Sale::Free:
      EXPECT_TRUE(record.IsFree());
      break;
    case Sale::Coins:
      EXPECT_FALSE(record.IsSoldForDiamondsOnly());
      EXPECT_GT(record.price, settings->startCurrency) << "a fresh profile races a while for it";
      break;
    case Sale::Diamonds:
      EXPECT_TRUE(record.IsSoldForDiamondsOnly());
      EXPECT_GT(record.diamond, settings->startDiamonds);
      break;
  }

  // Both preferences are written before the scene loads, since the car it spawns is expected to be
  // the one at the stored index.
  vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
  e.preferences().SetInt("SelectedPlayerCarIndex", static_cast<int32_t>(index));
  e.LoadScene(content::kTestTrackSceneIndex);
  e.Step(kFrame);
  KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The race gets at most 10 frames, a sixth of a second, to start; the assertion after the loop
  // tells a start from a timeout.
  for (int frame = 0; frame < 10 && !manager->raceStarted; ++frame) e.Step(kFrame);
  ASSERT_TRUE(manager->raceStarted);
  vehicle::VehicleController& car = *manager->currentPlayerCar();
  EXPECT_EQ(car.objectName(), expected.name);
  EXPECT_EQ(car.gameObject().tag(), "Player");
  EXPECT_EQ(car.wheels().size(), 4u);
  EXPECT_EQ(car.groundedWheelCount(), 4);
  EXPECT_NE(car.GetComponent<network::NetworkView>(), nullptr);
  const KZ_PlayerManager* scorer = car.GetComponent<KZ_PlayerManager>();
  ASSERT_NE(scorer, nullptr);

  // To the finish line, about 320 m on, through the first corners sideways.
  ASSERT_NE(vehicle::DriveWithAutopilot(car, true), nullptr);
  float seconds = 0, drifting = 0;
  // Crossing the finish clears raceStarted and ends the loop; the 40 s cap stops a car that never
  // arrives. Covering 320 m in 40 s takes an average of only 8 m/s, about 29 km/h, so the cap
  // leaves plenty of room for slides.
  for (; manager->raceStarted && seconds < 40; seconds += kFrame) {
    e.Step(kFrame);
    // Adds up the frames of separate slides, so the 3 s asked for below means more than about 180
    // drifting frames in total, not one long drift.
    if (car.isDrifting()) drifting += kFrame;
  }
  EXPECT_FALSE(manager->raceStarted) << "still short of the finish after " << seconds << " s";
  EXPECT_GT(drifting, 3.0f);
  EXPECT_GT(scorer->totalDriftPoints, 0);
  EXPECT_FALSE(car.stabilityAidBroken());
}

// The last argument names each run after its car. GoogleTest accepts only letters, digits and
// underscores there, so a car name with a space would have to be converted first.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueCarTest,
                         ::testing::Values(CatalogueCar{"Coupe", Sale::Free},
                                           CatalogueCar{"Drifter", Sale::Coins},
                                           CatalogueCar{"GT", Sale::Diamonds}),
                         [](const auto& car) { return std::string(car.param.name); });

// Flat out from a standstill: the GT is quickest to 100 km/h and fastest, the light Drifter is
// quicker off the line than the Coupe but runs out of gears first.
TEST_F(PlayerCarsTest, PaceDiffersInTheIntendedOrder) {
  // The -1 marks a car that has not reached 100 km/h yet, and the loop below also uses it to
  // record only the first crossing.
  struct Pace {
    std::string name;
    float toHundred = -1;  // s
    float top = 0;         // km/h
  };
  std::vector<Pace> paces;
  for (size_t i = 0; i < Catalogue().size(); ++i) {
    vehicle::VehicleController& car = Park(i, 4000);  // room for 30 s flat out
    // The car keeps a pointer to this driver, so it must live as long as the car is stepped;
    // Remove runs before the loop body ends and the driver goes.
    vehicle::HeldInputs driver;
    driver.inputs.throttle = 1;
    car.SetDriver(&driver);
    Pace pace{car.objectName()};
    for (float t = kFrame; t <= 30; t += kFrame) {
      e.Step(kFrame);
      if (pace.toHundred < 0 && car.speed() >= 100) pace.toHundred = t;
      pace.top = std::max(pace.top, car.speed());
    }
    paces.push_back(pace);
    Remove(car);
  }
  // Stops the test before the fixed indices below could run past the end.
  ASSERT_EQ(paces.size(), 3u);
  const Pace &coupe = paces[0], &drifter = paces[1], &gt = paces[2];
  ASSERT_EQ(coupe.name, "Coupe");
  ASSERT_EQ(drifter.name, "Drifter");
  ASSERT_EQ(gt.name, "GT");
  // A leftover -1 would count as the quickest time in the comparisons below, so it has to fail on
  // its own here.
  for (const Pace& p : paces) EXPECT_GT(p.toHundred, 0) << p.name << " never reached 100 km/h";
  // The margins add up: the GT must beat the Coupe to 100 km/h by more than 0.6 s and top the
  // Drifter by more than 38 km/h. Times are read to one frame, about 0.017 s, well inside the
  // smallest margin.
  EXPECT_LT(gt.toHundred, drifter.toHundred - 0.4f);
  EXPECT_LT(drifter.toHundred, coupe.toHundred - 0.2f);
  EXPECT_GT(gt.top, coupe.top + 30);
  EXPECT_GT(coupe.top, drifter.top + 8);
}

// Beams, head lamps and tail lamps are on exactly while the flag is, on every car.
TEST_F(PlayerCarsTest, LampsFollowTheLowBeamFlag) {
  for (size_t i = 0; i < Catalogue().size(); ++i) {
    vehicle::VehicleController& car = Park(i);
    const auto* lamps = car.GetComponent<content::CarLamps>();
    ASSERT_NE(lamps, nullptr);
    std::vector<engine::Light*> beams;
    // Passing true takes in inactive children as well, so lamps that happen to be off are still
    // collected.
    for (engine::Light* light : car.gameObject().GetComponentsInChildren<engine::Light>(true))
      if (light->type() == engine::LightType::Spot) beams.push_back(light);
    std::vector<engine::MeshRenderer*> lenses;
    size_t tails = 0;
    for (engine::MeshRenderer* renderer :
         car.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const std::string& name = renderer->objectName();
      if (name.starts_with("Head Lamp") || name.starts_with("Tail Lamp")) lenses.push_back(renderer);
      tails += name.starts_with("Tail Lamp");
    }
    ASSERT_EQ(beams.size(), 2u) << car.objectName();
    EXPECT_GE(tails, 1u) << car.objectName();
    // The list holds head and tail lenses together, so this demands exactly two head lamps
    // whatever the number of tails: one tail lamp makes 3 lenses, two make 4.
    ASSERT_EQ(lenses.size(), 2 + tails) << car.objectName();
    // A dot product above 0.9 keeps each beam within about 26 degrees of straight ahead.
    for (const engine::Light* beam : beams)
      EXPECT_GT(Dot(beam->transform().forward(), car.transform().forward()), 0.9f) << "the beams shine ahead";

    // On, off and on again checks the switch in both directions, whatever state the car was parked
    // in.
    for (bool on : {true, false, true}) {
      car.lowBeamHeadlights = on;
      e.Step(kFrame);
      EXPECT_EQ(lamps->lit(), on) << car.objectName();
      for (const engine::Light* beam : beams) EXPECT_EQ(beam->isActiveAndEnabled(), on) << car.objectName();
      for (engine::MeshRenderer* lens : lenses) {
        const engine::Color glow = lens->material()->GetColor("_EmissionColor");
        // The lens counts as lit when its emission channels sum to more than 0.5: (0.6, 0.05,
        // 0.05) sums to 0.7 and is lit, black is not. Comparing with the flag checks both states.
        EXPECT_EQ(glow.r + glow.g + glow.b > 0.5f, on) << car.objectName() << " " << lens->objectName();
      }
    }
    Remove(car);
  }
}

// No ground is built and no frame runs before the checks, so they see the car exactly as it was
// instantiated, with no nitro spent.
TEST_F(PlayerCarsTest, EveryCarComesWithItsNitroFittedAndAFullBottle) {
  for (const SelectablePlayerCars& entry : Catalogue()) {
    SCOPED_TRACE(entry.car->name());
    engine::GameObject& car = e.Instantiate(*entry.car);
    const auto* controller = car.GetComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->nitroEnabled);
    EXPECT_GT(controller->nitroCapacity, 0);
    EXPECT_FLOAT_EQ(controller->nitroLeft(), controller->nitroCapacity);
    const auto* nos = car.GetComponentInChildren<KZ_VehicleUpgrade_NOS>(true);
    ASSERT_NE(nos, nullptr);
    EXPECT_TRUE(nos->nosState);
    EXPECT_NE(car.GetComponent<content::NitroFlame>(), nullptr);
    e.Destroy(&car);
    e.Step(kFrame);
  }
}

TEST_F(PlayerCarsTest, NitroFlamesBurnOnlyWhileTheCarBoosts) {
  vehicle::VehicleController& car = Park(0);
  const auto* nitro = car.GetComponent<content::NitroFlame>();
  ASSERT_NE(nitro, nullptr);
  // Searches the car afresh on each call and adds 1 for each flame mesh that is active along with
  // all its parents.
  const auto flamesShown = [&] {
    size_t shown = 0;
    for (const engine::MeshRenderer* r : car.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
      shown += r->objectName().starts_with("Nitro Flame") && r->gameObject().activeInHierarchy();
    return shown;
  };
  EXPECT_EQ(flamesShown(), 0u);
  vehicle::HeldInputs held;
  held.inputs.throttle = 1;
  held.inputs.nitro = true;
  // The car holds a pointer to `held`, so the later changes to its nitro input take effect without
  // setting the driver again.
  car.SetDriver(&held);
  e.RunFor(0.5f, kFrame);
  EXPECT_TRUE(nitro->burning());
  EXPECT_EQ(flamesShown(), 2u);
  held.inputs.nitro = false;
  e.RunFor(0.2f, kFrame);
  EXPECT_FALSE(nitro->burning());
  EXPECT_EQ(flamesShown(), 0u);
  held.inputs.nitro = true;
  // Capacity is taken as seconds of boost: a capacity of 4 would run for 4.5 s. The button stays
  // held throughout, so only the empty bottle can have put the flames out.
  e.RunFor(car.nitroCapacity + 0.5f, kFrame);
  EXPECT_FALSE(nitro->burning()) << "an empty bottle burns no more";
  // `held` is destroyed at the end of this test while the car lives on in the fixture's engine, so
  // the pointer to it is cleared first.
  car.SetDriver(nullptr);
}

// Each catalogue wheel gives every car its size and a tyre to show.
TEST_F(PlayerCarsTest, CatalogueWheelsFitEveryCar) {
  const auto wheels = KZ_SelectableWheels::Instance();
  ASSERT_NE(wheels, nullptr);
  ASSERT_GE(wheels->wheels.size(), 2u);
  for (size_t i = 0; i < Catalogue().size(); ++i) {
    vehicle::VehicleController& car = Park(i);
    // Each set goes onto the same car over the one before, so swapping from one catalogue wheel to
    // another is covered too.
    for (const auto& record : wheels->wheels) {
      // Created anew for each set, so an error is counted against the wheel that caused it.
      engine::LogCapture capture;
      EXPECT_TRUE(vehicle::ChangeWheels(car, *record.wheel, true)) << record.wheel->name();
      EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
      for (const vehicle::WheelCollider* wheel : car.wheels()) {
        const engine::GameObject* model = wheel->wheelModel();
        ASSERT_NE(model, nullptr);
        // The collider must take the model's radius exactly, or the drawn tyre would hover over
        // the road or sink into it.
        EXPECT_EQ(wheel->radius, model->GetComponent<vehicle::WheelModel>()->radius);
        EXPECT_NE(model->transform().Find("Tyre"), nullptr) << record.wheel->name();
      }
      // Half a second for the car to settle at its new ride height before all four wheels must
      // touch.
      e.RunFor(0.5f, kFrame);
      EXPECT_EQ(car.groundedWheelCount(), 4) << car.objectName() << " on " << record.wheel->name();
    }
    Remove(car);
  }
}

}  // namespace
