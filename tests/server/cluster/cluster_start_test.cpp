// A master or game server that lacks what it needs refuses to start, saying what, before it opens a
// port: no NATS server named, no secret, or a NATS server it cannot reach.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>

#include "support/child_process.hpp"
#include "support/nats_child.hpp"
#include "support/temp_dir.hpp"

namespace {

using test_support::ChildProcess;

TEST(ClusterStart, APieceWithoutWhatItNeedsExitsSayingWhat) {
  test_support::TempDir folder;
  const std::string config = folder.File("game.json");
  // Nothing listens on the port: a NATS server that cannot be reached.
  const std::string nowhere = "nats://127.0.0.1:" + std::to_string(test_support::FreeLoopbackTcpPort());
  std::ofstream(config) << R"({"role": "game", "clusterSecretEnv": "SIDEWAYS_TEST_NO_SUCH_SECRET", "nats": ")"
                        << nowhere << R"("})";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int status;
    std::string says;
  };
  for (const Case& bad : {
           Case{{"--role", "master"}, {}, 2, "needs the cluster's NATS server as nats://HOST:PORT"},
           Case{{"--role", "game", "--nats", nowhere}, {}, 2, "one of 'clusterSecretFile' or 'clusterSecretEnv'"},
           Case{{"--config", config}, {}, 1, "SIDEWAYS_TEST_NO_SUCH_SECRET is not set"},
           Case{{"--config", config}, {"SIDEWAYS_TEST_NO_SUCH_SECRET=a-secret-of-twenty-bytes"}, 1, "cannot reach NATS"},
       }) {
    std::vector<std::string> args{SIDEWAYS_RELAY_EXE, "--port", "0"};
    args.insert(args.end(), bad.args.begin(), bad.args.end());
    ChildProcess relay(args, ChildProcess::Capture::Stderr, bad.environment);
    ASSERT_TRUE(relay.started());
    const std::optional<int> status = relay.Finish(std::chrono::seconds(10));
    ASSERT_TRUE(status && WIFEXITED(*status)) << relay.Report();
    EXPECT_EQ(WEXITSTATUS(*status), bad.status) << relay.Report();
    EXPECT_NE(relay.err().find(bad.says), std::string::npos) << relay.Report();
    EXPECT_EQ(relay.err().find("a-secret-of-twenty-bytes"), std::string::npos) << "the secret is never told";
    EXPECT_EQ(relay.err().find("event=listening"), std::string::npos) << "no port is opened";
  }
}

}  // namespace
