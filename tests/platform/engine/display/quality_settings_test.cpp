/*
 * Checks that quality levels stay within their list, announce real changes and apply their
 * settings, and that single settings are fitted to supported values. The vertical sync count is
 * read back from the null window as well, to show that it goes beyond the settings object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/display/display_fixture.hpp"

using namespace engine;

namespace {

class QualityTest : public ::testing::Test, protected test::DisplayFixture {
 protected:
  QualitySettings& quality = display.quality();
};

TEST_F(QualityTest, LevelIsClampedIntoTheListAndAnnouncedOnlyWhenItChanges) {
  EXPECT_EQ(quality.levelName(), "High");  // a first run's
  EXPECT_EQ(quality.names(), (std::vector<std::string>{"Low", "Medium", "High", "Very High", "Ultra"}));
  std::vector<int> seen;
  quality.levelChanged.Subscribe([&](int level) { seen.push_back(level); });
  quality.SetLevel(99);
  EXPECT_EQ(quality.levelName(), "Ultra");
  quality.IncreaseLevel();
  quality.SetLevel(-4);
  EXPECT_EQ(quality.level(), 0);
  quality.DecreaseLevel();
  // Four calls give two events: 99 is clamped to 4 and -4 to 0, while stepping past either end
  // changes nothing.
  EXPECT_EQ(seen, (std::vector<int>{4, 0}));
}

TEST_F(QualityTest, ALevelAppliesItsSettingsAndVSyncReachesTheWindow) {
  quality.SetLevel(3);
  EXPECT_EQ(quality.antiAliasing(), 4);
  EXPECT_EQ(window->vSyncCount(), 1);
  quality.SetLevel(0);
  EXPECT_EQ(quality.vSyncCount(), 0);
  EXPECT_EQ(window->vSyncCount(), 0);
  EXPECT_EQ(quality.antiAliasing(), 0);
  EXPECT_EQ(quality.shadowDistance(), 0);  // Low casts no shadows, switch or not
  // The switch alone is not enough: shadows are drawn only when the level also gives them a
  // distance.
  quality.setShadows(true);
  EXPECT_FALSE(quality.shadowsDrawn());
  quality.SetLevel(1);
  EXPECT_TRUE(quality.shadowsDrawn());
}

TEST_F(QualityTest, SingleSettingsAreKeptToWhatTheHardwareTakes) {
  struct Case {
    int asked, vSync, antiAliasing;
  };
  // VSync is clamped to 0 to 2, while anti-aliasing drops to the nearest of 0, 2, 4 and 8 below: 3
  // gives 2, 5 gives 4.
  for (const Case& c : {Case{-1, 0, 0}, Case{1, 1, 0}, Case{3, 2, 2}, Case{5, 2, 4}, Case{9, 2, 8}}) {
    SCOPED_TRACE(c.asked);
    quality.setVSyncCount(c.asked);
    quality.setAntiAliasing(c.asked);
    EXPECT_EQ(quality.vSyncCount(), c.vSync);
    EXPECT_EQ(window->vSyncCount(), c.vSync);
    EXPECT_EQ(quality.antiAliasing(), c.antiAliasing);
  }
  quality.setTargetFrameRate(0);
  EXPECT_EQ(quality.targetFrameRate(), -1);
}

}  // namespace
