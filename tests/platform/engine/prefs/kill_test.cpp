// A game killed mid-write loses nothing it had committed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/test_files.hpp"
#include "support/child_process.hpp"

namespace engine {
namespace {

// Runs the writer (with `mode`, if any) until it has reported `reports` writes, then kills it.
// The index of its last report.
int WriteUntilKilled(const std::string& path, const char* mode, int reports) {
  std::vector<std::string> args{SIDEWAYS_PREFS_WRITER, path};
  if (mode) args.emplace_back(mode);
  test_support::ChildProcess writer(std::move(args), test_support::ChildProcess::Capture::Stdout);
  const test_support::KilledWriter run = test_support::KillAfterReports(writer, reports);
  EXPECT_TRUE(run.inOrder);
  EXPECT_EQ(run.last + 1, reports) << "the writer stopped early";
  EXPECT_TRUE(run.killed);
  return run.last;
}

TEST(KillTest, EveryReportedWriteSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  const int last = WriteUntilKilled(path, nullptr, 300);
  const auto prefs = OpenPreferences(path);
  EXPECT_GE(prefs->GetInt("Count", -1), last);
  for (int i = 0; i <= last; ++i)
    ASSERT_EQ(prefs->GetString("Key" + std::to_string(i)), "value " + std::to_string(i)) << i;
}

TEST(KillTest, AGroupOfWritesSurvivesSigkillWholeOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  const int last = WriteUntilKilled(path, "together", 300);
  const auto prefs = OpenPreferences(path);
  const int count = prefs->GetInt("Count", -1);
  ASSERT_GE(count, last);
  // The group that holds the last count holds its key too, and no later key is there without it.
  EXPECT_EQ(prefs->GetString("Key" + std::to_string(count)), "value " + std::to_string(count));
  EXPECT_FALSE(prefs->HasKey("Key" + std::to_string(count + 1)));
}

}  // namespace
}  // namespace engine
