// A piece of a cluster refuses to start without what it needs, and the secret is read from where the
// config points, never from the config itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "server/cluster/cluster_secret.hpp"
#include "server/cluster/nats_link.hpp"
#include "server/relay/command_line.hpp"
#include "server/relay/config.hpp"
#include "support/temp_dir.hpp"

namespace relay {
namespace {

TEST(ClusterConfig, TheRolesNeedNatsASecretSourceAndAGameServerAnAddress) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  for (const Case& bad :
       {Case{R"({"role": "lobby"})", R"(field "role": must be all, master or game)"},
        Case{R"({"role": "master", "clusterSecretEnv": "S"})", "needs the cluster's NATS server as nats://HOST:PORT"},
        Case{R"({"role": "game", "nats": "127.0.0.1:4222", "clusterSecretEnv": "S"})", "nats://HOST:PORT"},
        Case{R"({"role": "master", "nats": "nats://127.0.0.1:4222"})", "one of 'clusterSecretFile' or 'clusterSecretEnv'"},
        Case{R"({"role": "master", "nats": "nats://127.0.0.1:4222", "clusterSecretFile": "f", "clusterSecretEnv": "S"})",
             "one of 'clusterSecretFile' or 'clusterSecretEnv'"},
        Case{R"({"role": "game", "nats": "nats://127.0.0.1:4222", "clusterSecretEnv": "S", "bind": "0.0.0.0"})",
             "needs 'publicAddress'"},
        Case{R"({"role": "game", "nats": "nats://127.0.0.1:4222", "clusterSecretEnv": "S", "loadReportMs": 0})",
             R"(field "loadReportMs")"}}) {
    RelayConfig config;
    const auto error = ApplyConfigJson(bad.json, "cluster.json", config);
    ASSERT_TRUE(error.has_value()) << bad.json;
    EXPECT_NE(error->find(bad.mentions), std::string::npos) << *error;
    EXPECT_EQ(config.role, RelayRole::All) << "a refused file changes nothing";
  }
  RelayConfig game;
  ASSERT_EQ(ApplyConfigJson(R"({"role": "game", "nats": "nats://127.0.0.1:4222", "clusterSecretEnv": "S",
                                "bind": "0.0.0.0", "publicAddress": "10.0.0.7"})",
                            "cluster.json", game),
            std::nullopt);
  EXPECT_EQ(game.role, RelayRole::Game);

  CommandLine commandLine;
  ASSERT_EQ(ParseCommandLine({"--role", "relay"}, commandLine), std::nullopt);
  RelayConfig flagged;
  const auto error = BuildConfig(commandLine, flagged);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("--role must be all, master or game, not 'relay'"), std::string::npos) << *error;
}

TEST(ClusterConfig, TheSecretComesFromItsFileOrVariableAndIsNeverInTheError) {
  test_support::TempDir folder;
  RelayConfig config;
  std::string error;
  config.clusterSecretFile = folder.File("secret");
  std::ofstream(config.clusterSecretFile) << "0123456789abcdef0123\n";
  EXPECT_EQ(cluster::ReadClusterSecret(config, error), "0123456789abcdef0123") << "without the line break";

  std::ofstream(config.clusterSecretFile) << "short-key";
  EXPECT_EQ(cluster::ReadClusterSecret(config, error), std::nullopt);
  EXPECT_NE(error.find("at least 16"), std::string::npos) << error;
  EXPECT_EQ(error.find("short-key"), std::string::npos) << "the secret itself is never told: " << error;

  config.clusterSecretFile = folder.File("missing");
  EXPECT_EQ(cluster::ReadClusterSecret(config, error), std::nullopt);
  EXPECT_NE(error.find(folder.File("missing")), std::string::npos) << error;

  config.clusterSecretFile.clear();
  config.clusterSecretEnv = "SIDEWAYS_TEST_CLUSTER_SECRET";
  unsetenv("SIDEWAYS_TEST_CLUSTER_SECRET");
  EXPECT_EQ(cluster::ReadClusterSecret(config, error), std::nullopt);
  EXPECT_NE(error.find("SIDEWAYS_TEST_CLUSTER_SECRET is not set"), std::string::npos) << error;
  setenv("SIDEWAYS_TEST_CLUSTER_SECRET", "a-secret-of-twenty-bytes", 1);
  EXPECT_EQ(cluster::ReadClusterSecret(config, error), "a-secret-of-twenty-bytes");
  unsetenv("SIDEWAYS_TEST_CLUSTER_SECRET");
}

TEST(ClusterConfig, ANatsUrlIsLoggedWithoutItsCredentials) {
  for (const auto& [url, logged] : std::initializer_list<std::pair<const char*, const char*>>{
           {"nats://127.0.0.1:4222", "nats://127.0.0.1:4222"},
           {"nats://relay:hunter2@10.0.0.5:4222", "nats://***@10.0.0.5:4222"},
           {"nats://token@nats.internal:4222", "nats://***@nats.internal:4222"}}) {
    EXPECT_EQ(cluster::MaskedNatsUrl(url), logged);
  }
}

}  // namespace
}  // namespace relay
