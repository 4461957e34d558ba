// The tests' one way of running a child process, and of running the relay as one.
#include "support/child_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "support/relay_child.hpp"

namespace test_support {
namespace {

using namespace std::chrono_literals;

// Runs in the forked child, where a failed expectation would not reach the parent's test: a failed
// or short write ends the child with status 3, which the parent sees in place of the status it
// expects. _exit leaves without running the exit handlers copied from the test process.
void Say(int fd, const std::string& text) {
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
}

TEST(ChildProcess, ReadsTheExitStatusAndBothStreamsAsWritten) {
  ChildProcess child(
      [] {
        Say(STDOUT_FILENO, "lap 1\nlap 2");  // the last line has no newline
        Say(STDERR_FILENO, "tyre warm\n");
        return 7;
      },
      ChildProcess::Capture::Both);
  ASSERT_TRUE(child.started());
  const std::optional<int> status = child.Finish(10s);
  // Checked before the dereferences below, since the status is empty when the child had to be
  // killed.
  ASSERT_TRUE(status) << child.Report();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 7);
  EXPECT_FALSE(child.hung());
  EXPECT_EQ(child.out(), "lap 1\nlap 2");
  EXPECT_EQ(child.err(), "tyre warm\n");
  // An unfinished last line counts as a line once the stream has ended, so "lap 2" is here
  // although no newline followed it.
  EXPECT_EQ(child.lines(), (std::vector<std::string>{"lap 1", "lap 2"}));
}

TEST(ChildProcess, StartsFromItsArgvWithTheEnvironmentGiven) {
  // Nothing between the words is read by a shell: the quote and the dollar reach the program as they are.
  ChildProcess echo({"/bin/echo", "it's", "$HOME"}, ChildProcess::Capture::Stdout);
  // Holds for any exit status, even a failing one: it only says that the child ended in time.
  ASSERT_TRUE(echo.Finish(10s));
  EXPECT_EQ(echo.out(), "it's $HOME\n");

  ChildProcess env({"/usr/bin/env"}, ChildProcess::Capture::Stdout, {"SIDEWAYS_CAR=Drifter", "HOME=/garage"});
  ASSERT_TRUE(env.Finish(10s));
  EXPECT_TRUE(env.Printed("SIDEWAYS_CAR=Drifter")) << env.Transcript();
  EXPECT_TRUE(env.Printed("HOME=/garage")) << env.Transcript();
  // Printed would also pass if the inherited HOME stood beside the given one, so the entries are
  // counted to show that it was replaced.
  EXPECT_EQ(std::count_if(env.lines().begin(), env.lines().end(),
                          [](const std::string& line) { return line.starts_with("HOME="); }),
            1)
      << "one HOME, the one given";

  // The fork itself succeeds, so a program that cannot be run shows up only as the child's exit
  // status.
  ChildProcess missing({"/no/such/program"}, ChildProcess::Capture::Stdout);
  const std::optional<int> status = missing.Finish(10s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 127);
}

TEST(ChildProcess, AChildThatOutlivesItsDeadlineIsKilledAndReportedWithWhatItPrinted) {
  ChildProcess hung({"/bin/sleep", "30"}, ChildProcess::Capture::Stdout);
  EXPECT_FALSE(hung.Finish(200ms));
  EXPECT_TRUE(hung.hung());
  // The status that Finish withheld can still be had from Poll, and it tells of a death by signal,
  // not of an exit.
  const std::optional<int> status = hung.Poll();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
  EXPECT_NE(hung.Report().find("`/bin/sleep 30` did not end in time and was killed"), std::string::npos)
      << hung.Report();

  ChildProcess chatty(
      [] {
        Say(STDERR_FILENO, "waiting for the green light\n");
        // Keeps the child alive with its line already written, so the report has to show output
        // from a child that never ended by itself.
        pause();
        return 0;
      },
      ChildProcess::Capture::Both);
  EXPECT_FALSE(chatty.Finish(200ms));
  EXPECT_NE(chatty.Report().find("stderr:\nwaiting for the green light\n"), std::string::npos) << chatty.Report();
}

TEST(KillAfterReports, KillsTheWriterOnceItHasReportedEnough) {
  ChildProcess writer(
      [] {
        // Without an end to this loop, only the kill (or a failed write) can stop the writer.
        for (int i = 0;; ++i) Say(STDOUT_FILENO, std::to_string(i) + "\n");
        return 0;
      },
      ChildProcess::Capture::Stdout);
  const KilledWriter run = KillAfterReports(writer, 50);
  // Fifty reports are the numbers 0 to 49. The writer goes on until the signal lands, so the last
  // one may be higher.
  EXPECT_GE(run.last, 49);
  EXPECT_TRUE(run.inOrder);
  EXPECT_TRUE(run.killed);
}

TEST(RelayChild, ReadsThePortTheRelayListensOn) {
  RelayChild relay(0, {"--bind", "127.0.0.1"}, 10s);
  ASSERT_TRUE(relay.started());
  ASSERT_TRUE(relay.port()) << relay.Transcript();
  EXPECT_NE(*relay.port(), 0);
  // An empty status means that the relay has not ended.
  EXPECT_FALSE(relay.Poll()) << "still running";

  // A relay that refuses its command line never listens.
  RelayChild refused(0, {"--app-id"}, 10s);
  // The wait also ends when the child closes its stderr, so a relay that exits early need not use
  // up the ten seconds.
  EXPECT_FALSE(refused.port()) << refused.Transcript();
}

}  // namespace
}  // namespace test_support
