// A purchase in the garage killed part-way, or made while the disk is full, keeps both its ownership
// and its price, or neither.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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

// The profile's disk fills for half a second while the buyer goes on buying: the purchases made then
// are not saved and take nothing, in memory (the buyer checks) as in the file, and the buying goes on
// once there is room again. The buyer's file size limit stands in for the full disk, so that no disk of
// the machine is filled; it holds for the superuser too.
TEST(GarageFullDiskTest, PurchasesWhileTheDiskIsFullTakeNothingAndBuyingGoesOnAfter) {
  test_support::TempDir dir;
  const std::string path = dir.File("profile.db");
  test_support::ChildProcess buyer({SIDEWAYS_GARAGE_BUYER, path}, test_support::ChildProcess::Capture::Stdout);
  ASSERT_TRUE(buyer.started());
  ASSERT_TRUE(buyer.WaitForLine("20", std::chrono::seconds(30))) << buyer.Transcript();

  rlimit room{};
  ASSERT_EQ(prlimit(buyer.pid(), RLIMIT_FSIZE, nullptr, &room), 0);
  rlimit full = room;
  full.rlim_cur = 0;
  ASSERT_EQ(prlimit(buyer.pid(), RLIMIT_FSIZE, &full, nullptr), 0);
  const auto failed = buyer.WaitForLine("not saved", std::chrono::seconds(30));
  ASSERT_TRUE(failed) << buyer.Transcript();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(prlimit(buyer.pid(), RLIMIT_FSIZE, &room, nullptr), 0);

  const int32_t failedItem = std::stoi(failed->substr(std::string("not saved ").size()));
  ASSERT_TRUE(buyer.WaitForLine(std::to_string(failedItem + 20), std::chrono::seconds(30))) << buyer.Transcript();
  buyer.Signal(SIGKILL);
  ASSERT_TRUE(buyer.WaitForExit(std::chrono::seconds(10)));
  EXPECT_GE(CheckOwnedAndPaid(path), failedItem + 20);
}

}  // namespace
