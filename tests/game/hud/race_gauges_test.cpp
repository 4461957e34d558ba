// The race HUD's gauges on the test track, offline and headless: the speedometer reads the local
// car's speed, gear and revs as it drives, and the minimap places a dot where every registered car
// is, the local one marked.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/hud/hud_texts.hpp"
#include "game/hud/minimap.hpp"
#include "game/hud/number_text.hpp"
#include "game/hud/speedometer.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "race_hud_fixture.hpp"

namespace hud_test {
namespace {

using race_test::kFrame;

class RaceGauges : public OfflineHudRace {
 protected:
  void SetUp() override {
    LoadWithHud();
    StartRace();
    car().SetDriver(&driver);
  }
  void TearDown() override {
    // The car holds a pointer to driver, a member of this fixture, so it is detached before the
    // fixture is destroyed. The guard is needed because TearDown also runs when SetUp failed
    // before there was a manager or a car.
    if (manager && manager->currentPlayerCar()) car().SetDriver(nullptr);
  }

  // Returns the label's words and arguments rather than its final text, so the comparison does not
  // depend on the language in use.
  const localization::Words& GearWords() {
    return HudObject("Gameplay Panel/Speedometer/Gear").GetComponent<localization::LocalizedText>()->words();
  }
  const engine::LineArt::Stroke& Revs() {
    const Speedometer& meter = *HudObject("Gameplay Panel/Speedometer").GetComponent<Speedometer>();
    return meter.dial->strokes.at(meter.revsStroke);
  }

  vehicle::HeldInputs driver;
};

TEST_F(RaceGauges, SpeedometerReadsTheCarsSpeedGearAndRevsForwardAndInReverse) {
  // The legs build on each other: the car is not reset between them. The second adds 2.5 s of
  // throttle to the first 1.5 s, and the third needs its 8 s to brake from that speed, stop and
  // gather speed backwards.
  const struct {
    const char* leg;
    vehicle::DriverInputs inputs;
    float seconds;
    bool reverse;
  } legs[] = {{"pulling away", {.throttle = 1}, 1.5f, false},
              {"a gear up", {.throttle = 1}, 2.5f, false},
              {"stopped, then backing", {.brake = 1}, 8, true}};
  std::set<int> gears;
  for (const auto& leg : legs) {
    SCOPED_TRACE(leg.leg);
    driver.inputs = leg.inputs;
    e.RunFor(leg.seconds, kFrame);
    ASSERT_EQ(car().gear() < 0, leg.reverse) << "the car is in gear " << car().gear();
    ASSERT_GT(car().speed(), 3) << "the readings must be of a moving car";
    EXPECT_EQ(Shown("Gameplay Panel/Speedometer/Speed"), FormatF0(std::lround(std::abs(car().speed()))));
    // Reverse has words of its own without an argument, while a forward gear passes its number as
    // one.
    const localization::Words expected = leg.reverse ? localization::Words{texts::kReverseGear}
                                                     : localization::Words{texts::kGear, {std::to_string(car().gear())}};
    EXPECT_EQ(GearWords(), expected);
    EXPECT_FLOAT_EQ(Revs().drawnShare, engine::Clamp01(car().engineRpm() / car().drivetrain.maxRpm));
    gears.insert(car().gear());
  }
  EXPECT_EQ(gears.size(), 3u) << "each leg in a gear of its own, so a reading stuck on one would show";
}

TEST_F(RaceGauges, MinimapPlacesEveryRegisteredCarAndMarksTheLocalOne) {
  const Minimap& map = *HudObject("Gameplay Panel/Minimap").GetComponent<Minimap>();
  ASSERT_NE(map.art.get(), nullptr);
  EXPECT_FALSE(map.art->strokes.empty()) << "the track's picture is drawn";
  // Two other players as the online registry holds them, the local car among the registered.
  std::vector<engine::GameObject*> others;
  // The local car is put in the registry as well, so a map that drew the registered cars and then
  // the local one again would show four dots instead of three.
  manager->allNetworkPlayers[1001] = &scorer();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& other = e.CreateObject("Other Car " + std::to_string(i));
    // The two cars stand at x = -30 and x = 20, far enough apart that swapped dots would be
    // noticed.
    other.transform().setPosition({-30.0f + 50 * static_cast<float>(i), 0, 40});
    other.AddComponent<network::NetworkView>();
    manager->allNetworkPlayers[2001 + 1000 * i] = &other.AddComponent<KZ_PlayerManager>();
    others.push_back(&other);
  }
  driver.inputs = {.throttle = 1};
  e.RunFor(2, kFrame);
  const std::vector<engine::LineArt::Dot>& dots = map.art->dots;
  ASSERT_EQ(dots.size(), 3u) << "one dot a car, the local one once";
  // The dots are expected in the order of the registry keys, 2001 before 3001, with the local
  // car's dot last although its key 1001 is the lowest.
  for (size_t i = 0; i < others.size(); ++i) {
    // The expected place comes from the map's own frame, so this checks which car each dot
    // follows, not the projection itself.
    const engine::Vec2 at = map.frame.ToPicture(others[i]->transform().position());
    EXPECT_FLOAT_EQ(dots[i].at.x, at.x);
    EXPECT_FLOAT_EQ(dots[i].at.y, at.y);
    EXPECT_EQ(dots[i].ring.a, 0) << "another car's dot is not marked";
  }
  const engine::LineArt::Dot& local = dots.back();
  const engine::Vec2 at = map.frame.ToPicture(car().transform().position());
  EXPECT_FLOAT_EQ(local.at.x, at.x);
  EXPECT_FLOAT_EQ(local.at.y, at.y);
  EXPECT_GT(local.ring.a, 0) << "the local car's dot is ringed";
  EXPECT_GT(local.radius, dots[0].radius);
  for (const auto& dot : dots) {
    // Picture coordinates run from 0 to 1 on both axes.
    EXPECT_TRUE(dot.at.x > 0 && dot.at.x < 1 && dot.at.y > 0 && dot.at.y < 1) << "a car inside the walls is on the map";
  }

  // Only the object is destroyed; the test does not touch its entry in allNetworkPlayers, so the
  // map has to cope with a registered car disappearing.
  e.Destroy(others[0]);
  e.RunFrames(2, kFrame);
  EXPECT_EQ(map.art->dots.size(), 2u) << "a car that has gone leaves the map";
}

}  // namespace
}  // namespace hud_test
