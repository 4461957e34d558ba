// A game killed mid-write loses nothing it had committed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/test_files.hpp"

namespace engine {
namespace {

TEST(KillTest, EveryReportedWriteSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(SIDEWAYS_PREFS_WRITER, SIDEWAYS_PREFS_WRITER, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);

  // Read reports while the child keeps writing, then kill it in the middle of whatever it is doing.
  constexpr int kReports = 300;
  FILE* reports = fdopen(pipeFds[0], "r");
  int last = -1;
  int index = 0;
  while (last + 1 < kReports && std::fscanf(reports, "%d", &index) == 1) {
    ASSERT_EQ(index, last + 1);
    last = index;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::fclose(reports);
  ASSERT_EQ(last + 1, kReports) << "the writer stopped early";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  const auto prefs = OpenPreferences(path);
  EXPECT_GE(prefs->GetInt("Count", -1), last);
  for (int i = 0; i <= last; ++i)
    ASSERT_EQ(prefs->GetString("Key" + std::to_string(i)), "value " + std::to_string(i)) << i;
}

}  // namespace
}  // namespace engine
