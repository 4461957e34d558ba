// The race HUD on the test track, offline and headless: the autopilot's race seen through the HUD
// (hidden until the start, the slide, the pop-up on each banked slide, the game-over panel with its
// counters and chained slide-ins, paused or not), the payout's rounding, the free ride's timer and
// the buttons.
#include "game/hud/KZ_UICanvasManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/tracks/track_route.hpp"
#include "game/hud/KZ_CountAnimation.hpp"
#include "game/hud/number_text.hpp"
#include "game/hud/race_timer_text.hpp"
#include "game/options/KZ_ButtonSlideAnimation.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "race_hud_fixture.hpp"

namespace hud_test {
namespace {

using race_test::kFrame;

// Reads the canvas component's enabled flag, not whether a panel is active: before the start the
// canvas is off while IsShown is still true for the Multiplayer Panel.
bool CanvasShown() { return KZ_UICanvasManager::Instance()->GetComponent<engine::Canvas>()->enabled(); }

// The private member drive_ is built before the test body runs, so a car spawned from LoadWithHud
// onwards already gets the autopilot, and it lasts until the fixture is destroyed.
class HudRace : public OfflineHudRace {
 protected:
  // Steps until the race has ended (the finish line is reached at about 21 s), calling `each` after
  // every frame of the race.
  template <class Each>
  void RaceToTheEnd(Each each) {
    // The cap of 3600 frames makes a car that never finishes fail at the assertion below instead
    // of looping for ever.
    for (int frame = 0; frame < 60 * 60 && !events.Count("finished"); ++frame) {
      e.Step(kFrame);
      // A fatal assertion inside `each` returns only from `each` and the loop goes on, so callers
      // wrap the whole call in ASSERT_NO_FATAL_FAILURE to stop the test afterwards.
      if (manager->raceStarted) each();
    }
    ASSERT_EQ(events.Count("finished"), 1u) << "the race did not end";
  }

 private:
  // The autopilot takes the wheel of every car spawned, provoking drifts.
  const content::AutopilotOnSpawn drive_;
};

TEST_F(HudRace, HiddenUntilTheStartThenFollowsTheSlideAndPopsUpTheTotalOnEachBankedSlide) {
  LoadWithHud();
  // Before the race starts nothing of the HUD is drawn.
  EXPECT_FALSE(CanvasShown());
  EXPECT_FALSE(IsShown("Gameplay Panel"));
  EXPECT_TRUE(IsShown("Multiplayer Panel"));
  bool shownAtStart = false;
  // The result goes into a flag that is checked after the race, so the test also fails if the
  // event is never raised.
  const auto started = KZ_GameplayManager::OnRaceStarted.Subscribe([&] {
    // The HUD subscribed first, when it was enabled.
    shownAtStart = CanvasShown() && IsShown("Gameplay Panel") && !IsShown("Game Over Panel");
  });
  int banked = 0;
  // Runs while the slide is being banked, so the HUD must already have written the new total and
  // restarted its animation. From the second bank on, a state time of 0 proves a restart, because
  // frames have passed since the first. The count is checked at the end, so these expectations
  // cannot be skipped unnoticed.
  const auto bank = KZ_PlayerManager::OnDriftScoreAchieved.Subscribe([&](KZ_PlayerManager* scorer) {
    ++banked;
    SCOPED_TRACE(banked);
    EXPECT_TRUE(IsShown("Gameplay Panel/Total Points Panel"));
    EXPECT_EQ(Shown("Gameplay Panel/Total Points Panel/Total Points"), FormatF0(scorer->SubTotalPoints()));
    const auto* popUp = HudObject("Gameplay Panel/Total Points Panel").GetComponent<engine::Animator>();
    EXPECT_EQ(popUp->currentState(), content::kTotalPointsPopUpState);
    EXPECT_EQ(popUp->stateTime(), 0) << "played again from its start";
  });

  const float driftTime = KZ_Settings::Instance()->driftTime;
  bool sawBuildUp = false, sawPanel = false;
  ASSERT_NO_FATAL_FAILURE(RaceToTheEnd([&] {
    const KZ_PlayerManager& p = scorer();
    const float fill = HudObject("Gameplay Panel/Combo Bar").GetComponent<engine::Slider>()->value();
    const bool panel = IsShown("Gameplay Panel/Current Points Panel");
    // At half of driftTime the bar stands at 0.5; past driftTime the ratio exceeds 1 and the clamp
    // keeps the bar full.
    ASSERT_FLOAT_EQ(fill, engine::Clamp01(p.totalDriftTime / driftTime));
    // The comparison is strict: at exactly driftTime the bar is full but the panel is still
    // hidden.
    ASSERT_EQ(panel, p.totalDriftTime > driftTime);
    ASSERT_EQ(Shown("Gameplay Panel/Current Points Panel/Current Points"), FormatF0(p.currentDriftPoints));
    ASSERT_EQ(Shown("Gameplay Panel/Current Points Panel/Multiplier"), std::to_string(p.currentMP) + " X");
    ASSERT_EQ(Shown("Gameplay Panel/Coins"), FormatF0(p.totalDriftCoins)) << "banked coins only";
    ASSERT_EQ(Shown("Gameplay Panel/Diamonds"), std::to_string(KZ_API::GetDiamond()));
    ASSERT_EQ(Shown("Gameplay Panel/Timer"), FormatRaceTimer(manager->currentTimer));
    // These two flags show that the race really passed through both states; a car that never
    // drifted would satisfy the equalities above with zeros alone.
    sawBuildUp = sawBuildUp || (fill > 0 && fill < 1 && !panel);
    sawPanel = sawPanel || panel;
  }));
  EXPECT_TRUE(shownAtStart);
  EXPECT_TRUE(sawBuildUp) << "a slide's build-up fills the bar before the panel shows";
  EXPECT_TRUE(sawPanel);
  EXPECT_GE(banked, 2) << "the autopilot's drifts bank more than once before the finish line";
  // Both handlers refer to locals of this test, so they are removed before it returns.
  KZ_GameplayManager::OnRaceStarted.Unsubscribe(started);
  KZ_PlayerManager::OnDriftScoreAchieved.Unsubscribe(bank);
}

// The game-over panel's slide-ins, in the order they chain.
const std::vector<std::string> kSlides = {"Game Over Panel/Points Slide", "Game Over Panel/Coins Slide",
                                          "Game Over Panel/Distance Slide", "Game Over Panel/Restart Button",
                                          "Game Over Panel/Quit Button"};

// The parameter is true when the game is paused as soon as the race has ended, false when it keeps
// running.
class GameOverPanel : public HudRace, public ::testing::WithParamInterface<bool> {};

TEST_P(GameOverPanel, ShowsTheTotalsCountsToThemAndSlidesInItsChain) {
  const bool paused = GetParam();
  LoadWithHud();
  std::string points, coins, distance;
  // The expected texts are formatted inside the finish event, from the player it passes, so they
  // hold the totals as they stood at the finish.
  const auto finished = KZ_GameplayManager::OnRaceFinished.Subscribe([&](KZ_PlayerManager* p) {
    points = FormatF0(p->SubTotalPoints());
    coins = FormatF0(p->SubTotalCoins()) + " $";
    distance = FormatF0(p->totalDriftDistance) + " M";
  });
  ASSERT_NO_FATAL_FAILURE(RaceToTheEnd([] {}));
  KZ_GameplayManager::OnRaceFinished.Unsubscribe(finished);
  ASSERT_GT(scorer().SubTotalPoints(), 100) << "more than one frame of counting";

  EXPECT_FALSE(IsShown("Gameplay Panel"));
  EXPECT_TRUE(IsShown("Game Over Panel"));
  EXPECT_EQ(Shown("Game Over Panel/Points Slide/Points Value"), "0") << "the counter took its target";
  EXPECT_EQ(Shown("Game Over Panel/Coins Slide/Coins Value"), coins);
  EXPECT_EQ(Shown("Game Over Panel/Distance Slide/Distance Value"), distance);
  // The label starts at 0 while originalValue already holds the total, which is the number the
  // label must have reached when the counter ends.
  auto& counter = *HudObject("Game Over Panel/Points Slide/Points Value").GetComponent<KZ_CountAnimation>();
  EXPECT_EQ(FormatF0(counter.originalValue), points);

  // Pausing sets the time scale to 0, so from here the counter and the slides can only advance on
  // unscaled time.
  if (paused) {
    manager->Pause();
    EXPECT_TRUE(IsShown("Options Panel"));
    ASSERT_EQ(e.time().timeScale(), 0);
  }
  const double gameTime = e.time().time();
  // Each entry holds the first frame in which that slide moved or ended; -1 means it has not
  // happened yet.
  std::vector<int> movedAt(kSlides.size(), -1), endedAt(kSlides.size(), -1);
  std::vector<engine::Vec2> last(kSlides.size());
  // The starting positions are read before the next step, so that a slide moving in frame 0 is
  // noticed.
  for (size_t i = 0; i < kSlides.size(); ++i)
    last[i] = HudObject(kSlides[i]).GetComponent<engine::RectTransform>()->anchoredPosition;
  int countedAt = -1;
  // The last slide ends the loop because the others come before it in the chain; the limit of 600
  // frames turns a broken chain into a failed expectation.
  for (int frame = 0; frame < 600 && endedAt.back() < 0; ++frame) {
    e.Step(kFrame);
    for (size_t i = 0; i < kSlides.size(); ++i) {
      const auto& slide = *HudObject(kSlides[i]).GetComponent<KZ_ButtonSlideAnimation>();
      const engine::Vec2 at = slide.GetComponent<engine::RectTransform>()->anchoredPosition;
      // Only the first change is recorded, while `last` follows the slide in every frame.
      if (movedAt[i] < 0 && !(at == last[i])) movedAt[i] = frame;
      if (endedAt[i] < 0 && slide.endedAnimation) endedAt[i] = frame;
      last[i] = at;
    }
    if (countedAt < 0 && counter.endedAnimation) countedAt = frame;
  }

  EXPECT_EQ(Shown("Game Over Panel/Points Slide/Points Value"), points) << "counted to exactly the total";
  EXPECT_EQ(Shown("Game Over Panel/Coins Slide/Coins Value"), coins);
  EXPECT_EQ(countedAt, endedAt[0]) << "the points slide ends when its counter does";
  for (size_t i = 0; i < kSlides.size(); ++i) {
    SCOPED_TRACE(kSlides[i]);
    const auto& slide = *HudObject(kSlides[i]).GetComponent<KZ_ButtonSlideAnimation>();
    EXPECT_GE(endedAt[i], 0) << "never ended";
    // Each slide must come to rest exactly at its stored position, not merely near it.
    EXPECT_EQ(slide.GetComponent<engine::RectTransform>()->anchoredPosition, slide.originalPosition);
    if (i > 0) {
      // The next slide may start in the very frame its predecessor ended: with an end at frame 40,
      // a move at 40 passes and one at 39 fails. A slide that never moved keeps -1 and fails too.
      EXPECT_GE(movedAt[i], endedAt[i - 1]) << "moved before the one it waits for had ended";
    }
  }
  if (paused) {
    EXPECT_EQ(e.time().time(), gameTime) << "all of it in unscaled time";
  }
}

INSTANTIATE_TEST_SUITE_P(Finish, GameOverPanel, ::testing::Bool(),
                         [](const auto& row) { return std::string(row.param ? "Paused" : "Running"); });

using HudOnParkedCar = OfflineHudRace;

// The label and the payout treat the same sum differently: 7.9 coins of the current slide plus 50
// banked make 57.9, shown as "58 $" but paid as 57. Coins not yet banked at the finish count in
// both.
TEST_F(HudOnParkedCar, CoinsShowRoundedWhileTheProfileIsPaidTheWholeCoins) {
  const struct {
    float current, banked;
    const char* shown;
    int32_t paid;
  } cases[] = {{7.9f, 50, "58 $", 57}, {0.49f, 0, "0 $", 0}, {0, 99.5f, "100 $", 99}, {0, 0, "0 $", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    LoadWithHud();
    StartRace();
    // The profile and the event log carry over from one case to the next, so the payout and the
    // finish are measured as differences from here.
    const int32_t before = KZ_API::GetCurrency();
    const size_t finishes = events.Count("finished");
    scorer().currentDriftCoins = c.current;
    scorer().totalDriftCoins = c.banked;
    manager->currentTimer = 0.001f;  // the race ends by the timer in the next frame
    e.Step(kFrame);
    ASSERT_EQ(events.Count("finished"), finishes + 1);
    EXPECT_EQ(Shown("Game Over Panel/Coins Slide/Coins Value"), c.shown);
    EXPECT_EQ(KZ_API::GetCurrency() - before, c.paid);
  }
}

// A free ride's timer stays empty and its own caption beside it says why; a countdown shows its
// time and no caption.
TEST_F(HudOnParkedCar, FreeRideLeavesTheTimerEmptyWithItsCaptionBesideItAndACountdownShowsItsTime) {
  // Both types run through the same checks, so the caption must be absent in a countdown as surely
  // as it is present in a free ride.
  for (GameType type : {GameType::FreeRide, GameType::CountDown}) {
    SCOPED_TRACE(static_cast<int>(type));
    content::TestTrackOptions options;
    options.gameType = type;
    LoadWithHud(options);
    StartRace();
    const bool freeRide = type == GameType::FreeRide;
    // Checking each of the 120 frames also catches a timer text or caption that is right at first
    // and changes later.
    for (int frame = 0; frame < 120; ++frame) {
      e.Step(kFrame);
      ASSERT_EQ(Shown("Gameplay Panel/Timer"), freeRide ? "" : FormatRaceTimer(manager->currentTimer));
      ASSERT_EQ(IsShown("Gameplay Panel/Free Ride Caption"), freeRide);
    }
    if (freeRide) {
      EXPECT_EQ(Shown("Gameplay Panel/Free Ride Caption"), "FREE RIDE");
    }
  }
}

TEST_F(HudOnParkedCar, ButtonsPauseResumeRestartAndQuit) {
  LoadWithHud();
  StartRace();
  // Raises the click event directly, without a pointer, so it also works for buttons whose panel
  // is not shown, as with the restart and quit buttons below.
  const auto press = [](const std::string& path) {
    HudObject(path).GetComponent<engine::Button>()->onClick.Raise();
  };
  press("Gameplay Panel/Pause Button");
  EXPECT_TRUE(manager->paused());
  EXPECT_TRUE(IsShown("Options Panel"));
  press("Options Panel/Resume Button");
  EXPECT_FALSE(manager->paused());
  EXPECT_FALSE(IsShown("Options Panel"));

  const struct {
    const char* button;
    const char* logged;
  } cases[] = {{"Game Over Panel/Restart Button", "Restarting"},
               {"Game Over Panel/Quit Button", "Quitting"},
               {"Options Panel/Restart Button", "Restarting"},
               {"Options Panel/Quit Button", "Quitting"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // A fresh capture for each button keeps the "Restarting" logged by the first case from
    // satisfying the third.
    engine::LogCapture log;
    press(c.button);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(HudOnParkedCar, ThePauseKeyPausesAndResumes) {
  LoadWithHud();
  StartRace();
  engine::NullInputDevice& keys = e.Get<engine::InputSystem>().nullDevice();
  // One key does both: the first pass must pause and the second resume. The second press arrives
  // while the time scale is 0, so the key has to be read even when game time stands still.
  // Releasing it and stepping once more lets the next press count as a new one.
  for (const bool paused : {true, false}) {
    keys.PressKey(engine::KeyCode::Escape);
    e.RunFrames(3, kFrame);
    keys.ReleaseKey(engine::KeyCode::Escape);
    e.Step(kFrame);
    EXPECT_EQ(manager->paused(), paused);
    EXPECT_EQ(IsShown("Options Panel"), paused);
  }
}

}  // namespace
}  // namespace hud_test
