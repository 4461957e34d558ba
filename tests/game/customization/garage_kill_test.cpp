// A purchase in the garage killed part-way keeps both its ownership and its price, or neither.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/engine/prefs/open_preferences.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int32_t kPrice = 3;  // as the buyer's
constexpr int32_t kStartBalance = 1'000'000;

// The number of items the profile owns, checking that each was paid for and that no other is there.
int32_t CheckOwnedAndPaid(const std::string& path) {
  const auto prefs = engine::OpenPreferences(path);
  int32_t owned = 0;
  while (prefs->HasKey("OwnedThing" + std::to_string(owned))) ++owned;
  EXPECT_FALSE(prefs->HasKey("OwnedThing" + std::to_string(owned + 1)));
  EXPECT_EQ(prefs->GetInt("Currency"), kStartBalance - owned * kPrice) << owned << " items owned";
  return owned;
}

TEST(GarageKillTest, APurchaseKilledPartWayKeepsTheItemAndItsPriceTogether) {
  test_support::TempDir dir;
  const std::string path = dir.File("profile.db");
  // Each kill lands wherever the buyer is; many of them make it land between two writes.
  constexpr int kKills = 20;
  int32_t owned = 0;
  for (int kill = 0; kill < kKills && !::testing::Test::HasFailure(); ++kill) {
    SCOPED_TRACE(kill);
    {
      test_support::ChildProcess buyer({SIDEWAYS_GARAGE_BUYER, path}, test_support::ChildProcess::Capture::Stdout);
      ASSERT_TRUE(buyer.started());
      ASSERT_TRUE(buyer.WaitForLine(std::to_string(owned + 30), std::chrono::seconds(30))) << buyer.Transcript();
      buyer.Signal(SIGKILL);
      ASSERT_TRUE(buyer.WaitForExit(std::chrono::seconds(10)));
    }
    const int32_t now = CheckOwnedAndPaid(path);
    EXPECT_GE(now, owned + 30);
    owned = now;
  }
}

}  // namespace
