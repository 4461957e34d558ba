#include "game/hud/race_timer_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RaceTimerText, ShowsMinutesSecondsAndHundredthsCutTowardsZero) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {
      {99.5f, "01:39:50"},   {59.999f, "00:59:99"}, {100, "01:40:00"}, {0.5f, "00:00:50"},
      {0, "00:00:00"},       {3600, "60:00:00"},    {6000.25f, "100:00:25"},
      // The largest float, as whole minutes, seconds and hundredths of it.
      {std::numeric_limits<float>::max(), "5671372443975480996861736391408615424:00:00"},
      {-1, ""},  // a free ride
      // The finishing frame takes the timer just past zero; nothing else shows a negative time.
      {-0.0123f, "00:00:00"}, {-30, "00:00:00"},
      {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
      {std::numeric_limits<float>::infinity(), "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatRaceTimer(c.seconds), c.shown) << c.seconds;
}

}  // namespace
