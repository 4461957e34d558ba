// What the race says on screen beyond the slide: the start countdown, the crash popup, the finish
// line's reward, the race-over panel's account with the best score per track, the bar to the next
// multiplier and the nitro gauge. Offline and headless on the test track with its HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hud/crash_popup.hpp"
#include "game/hud/number_text.hpp"
#include "game/hud/race_countdown.hpp"
#include "game/hud/race_over_summary.hpp"
#include "game/hud/race_timer_text.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/best_scores.hpp"
#include "game/race/TriggerManagerV2.hpp"
#include "game/race/drift_multiplier.hpp"
#include "race_hud_fixture.hpp"

namespace hud_test {
namespace {

using race_test::kFrame;

class RaceFeedback : public OfflineHudRace {
 protected:
  // startCountdown is static and outlives the fixture, so a 3 left here would delay the start in
  // later tests that expect none.
  void TearDown() override { KZ_GameplayManager::startCountdown = 0; }

  const std::string& Countdown() { return e.FindFirst<RaceCountdown>()->label->text; }
  bool CountdownShown() { return e.FindFirst<RaceCountdown>()->label->gameObject().activeInHierarchy(); }
};

TEST_F(RaceFeedback, CountdownBeatsThreeTwoOneThenGoWithTheControlsOffUntilGo) {
  KZ_GameplayManager::startCountdown = 3;
  LoadWithHud();
  std::vector<std::string> beats;
  std::vector<double> at;
  // The handler notes the time and leaves "?" as a placeholder; the loop swaps in the label's text
  // once the step is over, when the label has had its chance to change in that frame.
  const auto beat = KZ_GameplayManager::OnCountdown.Subscribe([&](int) {
    at.push_back(e.time().time());
    beats.push_back("?");
  });
  // At most 300 frames, so a countdown that never finishes fails at the raceStarted check below
  // instead of hanging the test.
  for (int frame = 0; frame < 5 * 60 && !manager->raceStarted; ++frame) {
    e.Step(kFrame);
    // The controls come on with GO, so the loop has to end before the canControl check. This also
    // leaves the last beat as "?", to be filled in after the loop.
    if (manager->raceStarted) break;
    if (manager->currentPlayerCar()) {
      ASSERT_FALSE(car().canControl) << "frame " << frame;
    }
    if (!beats.empty() && beats.back() == "?") beats.back() = Countdown();
  }
  KZ_GameplayManager::OnCountdown.Unsubscribe(beat);
  ASSERT_TRUE(manager->raceStarted);
  beats.back() = Countdown();
  EXPECT_EQ(beats, (std::vector<std::string>{"3", "2", "1", "GO"}));
  ASSERT_EQ(at.size(), 4u);
  // Four beats have three gaps between them, hence 3 seconds from the first to the last.
  EXPECT_NEAR(at.back() - at.front(), 3, 0.05) << "a second a beat";
  EXPECT_TRUE(car().canControl) << "GO gives the controls";
  EXPECT_NE(e.FindObject("Countdown SFX"), nullptr) << "each beat beeps";
  EXPECT_TRUE(CountdownShown());
  e.RunFor(1, kFrame);
  EXPECT_FALSE(CountdownShown()) << "GO goes a moment after the start";
}

TEST_F(RaceFeedback, WithoutACountdownTheRaceStartsAfterOnePhysicsStepAndNothingShows) {
  LoadWithHud();
  StartRace();
  EXPECT_LT(e.time().time(), 0.2);
  EXPECT_FALSE(CountdownShown());
}

TEST_F(RaceFeedback, CrashPopupShowsThePointsLostShakesFlashesAndGoes) {
  LoadWithHud();
  StartRace();
  scorer().currentDriftPoints = 1234.4f;
  engine::Collision hit;
  engine::GameObject& wall = e.CreateObject("Wall");
  hit.gameObject = &wall;
  // The velocity lies along the contact normal, so the hit is head-on at the full 20 rather than a
  // graze.
  hit.relativeVelocity = {20, 0, 0};
  hit.contacts.push_back({.point = {}, .normal = {1, 0, 0}});
  // Called directly instead of driving into a wall, and the popup is checked before any frame is
  // stepped: it must open within the call itself.
  scorer().OnCollisionEnter(hit);
  ASSERT_TRUE(IsShown("Gameplay Panel/Crash Popup"));
  EXPECT_EQ(Shown("Gameplay Panel/Crash Popup/Points Lost"), "-1234");
  EXPECT_EQ(Shown("Gameplay Panel/Crash Popup/Crash Caption"), "CRASH");
  auto* rect = HudObject("Gameplay Panel/Crash Popup").GetComponent<engine::RectTransform>();
  // Taken before the first step, as the place the shake is measured against and must return to.
  const engine::Vec2 rest = rect->anchoredPosition;
  const auto flash = [] { return HudObject("Gameplay Panel/Crash Flash").GetComponent<engine::Image>()->color.a; };
  e.Step(kFrame);
  EXPECT_GT(flash(), 0.3f);
  bool shook = false;
  // Each pass compares first and steps afterwards. One differing frame out of ten is enough, since
  // a shake may pass through the resting place.
  for (int frame = 0; frame < 10; ++frame, e.Step(kFrame)) shook = shook || !(rect->anchoredPosition == rest);
  EXPECT_TRUE(shook);
  e.RunFor(1.5, kFrame);
  EXPECT_FALSE(IsShown("Gameplay Panel/Crash Popup"));
  EXPECT_EQ(flash(), 0);
  EXPECT_EQ(rect->anchoredPosition, rest) << "back in its place";
}

TEST_F(RaceFeedback, FinishShowsItsRewardAndTheRaceOverPanelAccountsForTheRaceAndTheTracksBest) {
  // The order matters: the saved best carries over from race to race although the track is loaded
  // afresh. 1234 sets it, 1000 leaves it standing and 2000 beats it.
  const struct {
    float points;
    const char* best;
    bool newBest;
  } races[] = {{1234, "1234", true}, {1000, "1234", false}, {2000, "2000", true}};
  for (const auto& race : races) {
    SCOPED_TRACE(race.points);
    LoadWithHud();
    StartRace();
    e.RunFor(2, kFrame);
    scorer().totalDriftPoints = race.points;
    // The fraction is dropped, not rounded: 57.9 pays 57, which with the finish bonus of 500 makes
    // the 557 added to the balance.
    scorer().totalDriftCoins = 57.9f;
    // Read anew in each pass, because the currency paid for the previous race is still there.
    const int32_t before = KZ_API::GetCurrency();
    auto* finish = e.FindFirst<TriggerManagerV2>();
    ASSERT_NE(finish, nullptr);
    finish->FinishRace();
    e.Step(kFrame);
    EXPECT_EQ(e.FindObject("Money Label")->GetComponent<engine::Text>()->text, "+500");
    EXPECT_EQ(KZ_API::GetCurrency(), before + 557);
    // currentTimer runs down from targetTime, so the difference is the time the race has taken.
    EXPECT_EQ(Shown("Game Over Panel/Time Slide/Time Value"),
              FormatRaceTimer(manager->targetTime - manager->currentTimer));
    EXPECT_EQ(Shown("Game Over Panel/Finish Bonus Slide/Finish Bonus Value"), "500 $");
    EXPECT_EQ(Shown("Game Over Panel/Coins Paid Slide/Coins Paid Value"), "57 $");
    EXPECT_EQ(Shown("Game Over Panel/Balance Slide/Balance Value"), FormatF0(before + 557) + " $");
    EXPECT_EQ(Shown("Game Over Panel/Best Slide/Best Value"), race.best);
    EXPECT_EQ(IsShown("Game Over Panel/Best Slide/New Best"), race.newBest);
    EXPECT_EQ(best_scores::Best(e.preferences(), e.activeScene().name()), std::stoi(race.best));
    e.RunFor(finish->MoneyTextSeconds + 0.1f, kFrame);
    EXPECT_FALSE(finish->MoneyText->activeSelf()) << "the reward message shows for a moment";
  }
}

TEST(NextMultiplier, FillsFromTheLastStepToTheNext) {
  const struct {
    // The expected values imply steps at 1000, 3000, 5000, 10000 and 20000 points. For example,
    // 7500 lies halfway from 5000 to 10000, so the fill is 0.5. A score exactly on a step already
    // counts towards the next one, with an empty bar; from 20000 on the bar stays full and the
    // multiplier 0 means there is no next.
    float points, fill;
    int32_t next;
  } cases[] = {{0, 0, 2}, {500, 0.5f, 2}, {1000, 0, 3}, {2000, 0.5f, 3}, {4000, 0.5f, 4},
               {7500, 0.5f, 5}, {15000, 0.5f, 10}, {20000, 1, 0}, {99999, 1, 0}};
  for (const auto& c : cases) {
    const NextMultiplier next = NextMultiplierFor(c.points);
    EXPECT_FLOAT_EQ(next.fill, c.fill) << c.points;
    EXPECT_EQ(next.multiplier, c.next) << c.points;
  }
}

TEST_F(RaceFeedback, HudShowsTheNextMultiplierAndTheNitroLeftWhileTheCarHasNitro) {
  LoadWithHud();
  StartRace();
  // Halfway between the steps at 1000 and 3000: (2000 - 1000) / 2000 = 0.5, on the way to 3 X.
  scorer().currentDriftPoints = 2000;
  scorer().totalDriftTime = 2;  // in its grace time: not banked in this frame
  e.Step(kFrame);
  EXPECT_EQ(Shown("Gameplay Panel/Next Multiplier"), "NEXT 3 X");
  EXPECT_FLOAT_EQ(HudObject("Gameplay Panel/Multiplier Bar").GetComponent<engine::Slider>()->value(), 0.5f);
  EXPECT_TRUE(IsShown("Gameplay Panel/Nitro Panel")) << "every car comes with nitro";
  EXPECT_FLOAT_EQ(HudObject("Gameplay Panel/Nitro Panel/Nitro Gauge").GetComponent<engine::Slider>()->value(), 1);
  car().nitroEnabled = false;
  e.Step(kFrame);
  EXPECT_FALSE(IsShown("Gameplay Panel/Nitro Panel")) << "a car without nitro has no gauge";
}

}  // namespace
}  // namespace hud_test
