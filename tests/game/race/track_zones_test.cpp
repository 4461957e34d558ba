// The track's volumes and helpers on the test track offline, with bodies put into the volumes by
// hand: out of bounds, the finish line, the reset volume, the no-drift zone, the level-complete
// relays, keeping and destroying tagged objects, and resting props.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/profile/KZ_API.hpp"
#include "game/race/Destroy.hpp"
#include "game/race/Destroycars.hpp"
#include "game/race/DontDestroy.hpp"
#include "game/race/DontDestroycars.hpp"
#include "game/race/EndTrigger2.hpp"
#include "game/race/ONNTrigger.hpp"
#include "game/race/OffTrigger.hpp"
#include "game/race/race_fixture.hpp"

namespace race_test {
namespace {

class ZonesTest : public OfflineRace {
 protected:
  // Runs before each test body, so every test here starts with the track loaded, the race running
  // and the player's car available.
  ZonesTest() {
    Load();
    StartRace();
  }
  engine::GameObject& Find(const char* name) {
    engine::GameObject* found = e.FindObject(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  engine::Vec3 PositionOf(const char* name) { return Find(name).transform().position(); }
  // Puts a body somewhere and lets one physics step see it there.
  void Put(engine::GameObject& body, engine::Vec3 at) {
    body.transform().setPosition(at);
    e.Step(kFrame);
  }
  // Each call makes another coupe that is not the manager's current car, so a test can tell what a
  // volume does to any vehicle from what it does to the player's.
  vehicle::VehicleController& SecondCar() {
    auto coupe =
        std::dynamic_pointer_cast<engine::Template>(e.Get<engine::Resources>().Load("Player Cars/Coupe"));
    return *e.Instantiate(*coupe, {30, 0.8f, -60}).GetComponent<vehicle::VehicleController>();
  }
};

TEST_F(ZonesTest, OutOfBoundsPutsAPlayerCarOnSpawnPointZeroAndLeavesPropsAlone) {
  engine::GameObject& prop = Find("Prop 0");
  auto& probe = prop.AddComponent<TriggerProbe>();
  Put(prop, {-20, -14, 20});
  // The probe proves that the prop really was inside the volume; without it, a prop that stays low
  // could simply have missed the bounds.
  EXPECT_EQ(probe.entered, std::vector<std::string>{"Out Of Bounds"});
  EXPECT_LT(prop.transform().position().y, -13);

  // The car gets a clear speed first, so that the check for near rest below shows the respawn also
  // stops the car and doesn't just move it.
  car().rigidbody()->setVelocity({0, -5, 20});
  Put(car().gameObject(), {30, -15, 30});
  const engine::Vec3 start = PositionOf("Spawn Point 0");
  EXPECT_LT(Distance(car().transform().position(), start), 0.1f);
  EXPECT_LT(car().rigidbody()->velocity().Length(), 0.5f);
}

struct FinishCase {
  const char* name;
  bool carCrosses;  // else a prop does: the line fires on any body
};

class FinishTable : public ZonesTest, public ::testing::WithParamInterface<FinishCase> {};

// The first body to cross ends the race and pays; a second crossing by another car must change
// neither the event count nor the balance.
TEST_P(FinishTable, PaysDriftCoinsAndRewardOnceAndStopsTheTimer) {
  scorer().currentDriftCoins = 12.5f;
  engine::GameObject& first = GetParam().carCrosses ? car().gameObject() : Find("Prop 1");
  Put(first, {60, 1, 0});
  EXPECT_FALSE(manager->raceStarted);
  EXPECT_EQ(events.Count("finished"), 1u);
  // The 12.5 drift coins set above pay 12, as the fraction is dropped, and the reward adds 500, so
  // the balance grows by 512.
  EXPECT_EQ(KZ_API::GetCurrency(), startBalance + 12 + 500);
  EXPECT_TRUE(Find("Money Text").activeSelf());
  EXPECT_EQ(e.FindObject("Finish Line"), nullptr) << "hidden";

  Put(SecondCar().gameObject(), {60, 1, 0});
  // Half a frame is left, so a timer still running would change in the very first step. Finding
  // the exact same value after a whole second shows that it stands still.
  manager->currentTimer = kFrame / 2;  // would have run out now
  e.RunFor(1, kFrame);
  EXPECT_EQ(manager->currentTimer, kFrame / 2);
  EXPECT_EQ(events.Count("finished"), 1u);
  EXPECT_EQ(KZ_API::GetCurrency(), startBalance + 12 + 500);
}

INSTANTIATE_TEST_SUITE_P(Zones, FinishTable,
                         ::testing::Values(FinishCase{"Car", true}, FinishCase{"Prop", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The volume remembers the first vehicle it catches and goes on sending that one to the reset
// point, even when a different car is the one inside.
TEST_F(ZonesTest, ResetVolumeCatchesTheFirstVehicleForGood) {
  const engine::Vec3 inside{-25, 0.8f, -30}, resetPoint = PositionOf("Reset Point");
  engine::GameObject& prop = Find("Prop 2");
  Put(prop, inside);
  EXPECT_LT(Distance(prop.transform().position(), inside), 0.5f) << "not a vehicle: nothing caught";
  // Moved out again, so that the prop isn't lying in the volume when the car is put at the same
  // spot.
  prop.transform().setPosition({0, 0.25f, 30});

  vehicle::VehicleController& first = SecondCar();
  Put(first.gameObject(), inside);
  e.Step(kFrame);  // entered, then stays
  EXPECT_LT(Distance(first.transform().position(), resetPoint), 0.1f);

  Put(car().gameObject(), inside);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    // Each round takes the caught car away from the reset point again; otherwise it would pass the
    // check just by standing where the last round left it.
    first.transform().setPosition({40, 0.8f, -60});
    e.Step(kFrame);
    EXPECT_LT(Distance(first.transform().position(), resetPoint), 0.1f) << "the caught car again";
    EXPECT_LT(Distance(car().transform().position(), inside), 1) << "the later car stays";
  }
}

TEST_F(ZonesTest, NoDriftZoneSetsTheSpeedLimitWhileTheLocalCarIsInside) {
  Put(Find("Prop 0"), {0, 1, 90});
  EXPECT_EQ(manager->speedLimit, 35) << "a prop is not a car";
  Put(car().gameObject(), {0, 0.8f, 90});
  EXPECT_EQ(manager->speedLimit, 70);
  // Moving the car out in one jump still has to count as leaving the zone, which the step inside
  // Put lets the physics notice.
  Put(car().gameObject(), {-60, 0.8f, 40});
  EXPECT_EQ(manager->speedLimit, manager->defSpeedLimit);
  // Pins the number too: the line above would also pass if the zone had overwritten the default
  // with 70.
  EXPECT_EQ(manager->speedLimit, 35);
}

// --- relays and helpers -----------------------------------------------------------------------------

struct RelayCase {
  const char* name;
  // Adds the pair of components under test to the volume and points them at the screen; the test
  // body stays the same for each pair.
  std::function<void(engine::GameObject& volume, engine::GameObject& screen)> wire;
  bool shownAfter;
};

// The owner holds the screen and the trigger holds the owner, so the owner is added first. Both
// sit on the volume's object, next to the collider whose events the trigger needs.
template <class Owner, class Trigger>
void Wire(engine::GameObject& volume, engine::GameObject& screen) {
  auto& owner = volume.AddComponent<Owner>();
  owner.CompleteLevelUI = &screen;
  volume.AddComponent<Trigger>().gameManager2 = &owner;
}

class RelayTable : public ZonesTest, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(RelayTable, AnyBodyEnteringSwitchesTheScreen) {
  engine::GameObject& screen = e.CreateObject("Level Complete");
  // Starts in the opposite state, so that the final check can pass only if the trigger really
  // switched the screen.
  screen.SetActive(!GetParam().shownAfter);
  engine::GameObject& volume = e.CreateObject("Relay Volume");
  volume.transform().setPosition({0, 1, -40});
  volume.AddComponent<engine::BoxCollider>(engine::Vec3{4, 2, 4}).setIsTrigger(true);
  GetParam().wire(volume, screen);
  Put(Find("Prop 1"), {0, 1, -40});
  EXPECT_EQ(screen.activeSelf(), GetParam().shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Zones, RelayTable,
                         ::testing::Values(RelayCase{"EndTrigger2", Wire<GameManager2, EndTrigger2>, true},
                                           RelayCase{"ONNTrigger", Wire<TurnONNUi, ONNTrigger>, true},
                                           RelayCase{"OffTrigger", Wire<TurnOffUI, OffTrigger>, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The two kinds of kept object carry different tags, and each destroyer must remove its own kind
// and leave the other.
TEST_F(ZonesTest, KeptObjectsOutliveTheSceneUntilDestroyedByTag) {
  engine::GameObject& kept = e.CreateObject("Kept");
  kept.setTag("ReadyToDestroy");
  kept.AddComponent<DontDestroy>();
  engine::GameObject& keptCar = e.CreateObject("Kept Car");
  keptCar.setTag("carsReadyDestroy");
  keptCar.AddComponent<DontDestroycars>();
  // The restart replaces the scene, and the two frames give it time to do so before the kept
  // objects are looked up.
  manager->Restart();
  e.RunFrames(2, kFrame);
  ASSERT_NE(e.FindObject("Kept"), nullptr);
  ASSERT_NE(e.FindObject("Kept Car"), nullptr);

  e.CreateObject("Buttons").AddComponent<Destroy>().DestroyTheUndestroyable();
  e.Step(kFrame);
  EXPECT_EQ(e.FindObject("Kept"), nullptr);
  // Still there because its tag belongs to the other destroyer, which is called next.
  EXPECT_NE(e.FindObject("Kept Car"), nullptr);
  e.CreateObject("Car Buttons").AddComponent<Destroycars>().DestroyTheUndestroyable();
  e.Step(kFrame);
  EXPECT_EQ(e.FindObject("Kept Car"), nullptr);
}

// The fixture has already stepped the physics while starting the race, so this also shows that
// those frames didn't wake the prop.
TEST_F(ZonesTest, PropsRestUntilHit) {
  EXPECT_TRUE(Find("Prop 0").GetComponent<engine::Rigidbody>()->IsSleeping());
}

}  // namespace
}  // namespace race_test
