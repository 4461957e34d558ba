// A game killed mid-write loses nothing it had committed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/test_files.hpp"

namespace engine {
namespace {

// Runs the writer (with `mode`, if any) until it has reported `reports` writes, then kills it.
// The index of its last report.
int WriteUntilKilled(const std::string& path, const char* mode, int reports) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(SIDEWAYS_PREFS_WRITER, SIDEWAYS_PREFS_WRITER, path.c_str(), mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);

  // Read reports while the child keeps writing, then kill it in the middle of whatever it is doing.
  FILE* lines = fdopen(pipeFds[0], "r");
  int last = -1;
  int index = 0;
  while (last + 1 < reports && std::fscanf(lines, "%d", &index) == 1) {
    EXPECT_EQ(index, last + 1);
    last = index;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::fclose(lines);
  EXPECT_EQ(last + 1, reports) << "the writer stopped early";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return last;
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
