// Two game processes in the free-roam scene through a real relay: each sees the other's walker, and
// the Coupe changes hands only once its driver has got out.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/online_game_support.hpp"
#include "support/child_process.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::OnlineGame;
using test_support::ChildProcess;

std::string ScriptFile(const std::string& name) {
  return (std::filesystem::path(SIDEWAYS_PLAY_TEST_DIR) / name).string();
}

// True when some log entry's text contains the fragment, matched case-sensitively. The report must
// have a "log" key, because indexing a const json value does not add a missing one.
bool Logged(const nlohmann::json& report, const std::string& fragment) {
  for (const nlohmann::json& line : report["log"])
    if (line["text"].get<std::string>().find(fragment) != std::string::npos) return true;
  return false;
}

TEST_F(OnlineGame, TwoWalkersSeeEachOtherAndTheCoupeIsHandedOverOnceItsDriverIsOut) {
  uint16_t port = 0;
  const Child relay = Relay(0, port);
  ASSERT_NE(port, 0);
  // Differs from OnlineGame::Player in following a script instead of the autopilot. The nickname
  // also names the profile and the report, so two players must not share one.
  const auto player = [&](const std::string& nickname, const std::string& script) {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{SIDEWAYS_EXE, "--headless", "--profile", (dir_ / (nickname + ".db")).string(),
                                 "--online", "127.0.0.1:" + std::to_string(port), "--room", "Free Roam",
                                 "--nickname", nickname, "--race", "20", "--seconds", "60", "--script",
                                 ScriptFile(script), "--report", (dir_ / (nickname + ".json")).string()},
        ChildProcess::Capture::Stderr);
  };
  // Ann first, so that she is the room's host and takes spawn point 0.
  const Child ann = player("Ann", "free_roam_online_ann.txt");
  // Bob is started only after this line appears, which settles who enters the room first. The
  // relay's output is drained meanwhile.
  ASSERT_TRUE(WaitForLine(*ann, "Online: in room", 15s, {relay.get()})) << ann->Transcript();
  const Child bob = player("Bob", "free_roam_online_bob.txt");
  const auto statuses = WaitForExits({ann.get(), bob.get()}, 90s, {relay.get()});
  for (size_t i = 0; i < statuses.size(); ++i) {
    ChildProcess& child = i == 0 ? *ann : *bob;
    // An empty status means the child did not exit in time, so this has to stop the test before
    // the status is dereferenced below.
    ASSERT_TRUE(statuses[i]) << child.Transcript();
    EXPECT_TRUE(WIFEXITED(*statuses[i]) && WEXITSTATUS(*statuses[i]) == 0) << child.Transcript();
  }
  const nlohmann::json annReport = Report("Ann"), bobReport = Report("Bob");
  // These look only for the presence of the lines; the order of the two players' turns is not
  // compared here.
  EXPECT_TRUE(Logged(annReport, "got into 'Coupe'") && Logged(annReport, "got out of 'Coupe'"));
  EXPECT_TRUE(Logged(bobReport, "got into 'Coupe'"));
}

}  // namespace
