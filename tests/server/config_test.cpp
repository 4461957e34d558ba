// Relay settings from the JSON file and the command line, and the errors for bad ones.
#include "server/relay/config.hpp"

#include <gtest/gtest.h>

#include "platform/network/protocol/enet_transport.hpp"
#include "server/relay/command_line.hpp"
#include "server/relay/relay.hpp"

namespace relay {
namespace {

TEST(RelayConfig, AFileOverridesTheDefaultsItNames) {
  RelayConfig config;
  ASSERT_EQ(ApplyConfigJson(R"({"port": 6000, "appId": "sideways-beta", "maxRooms": 8})", "test.json", config),
            std::nullopt);
  EXPECT_EQ(config.port, 6000);
  EXPECT_EQ(config.appId, "sideways-beta");
  EXPECT_EQ(config.maxRooms, 8u);
  // A field the file leaves out keeps its default. Comparing with a fresh RelayConfig keeps the
  // test right if that default changes.
  EXPECT_EQ(config.maxClients, RelayConfig{}.maxClients);
}

TEST(RelayConfig, TheExampleFileIsValid) {
  RelayConfig config;
  EXPECT_EQ(ApplyConfigFile(SIDEWAYS_RELAY_EXAMPLE_CONFIG, config), std::nullopt);
}

// Each row holds a fragment the error must contain, so the wording around it may change. The rows
// cover broken JSON, a top level that is not an object, unknown fields, wrong types and values out
// of range.
TEST(RelayConfig, BadFilesAreRefusedNamingTheFieldAndKeepTheOldSettings) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  for (const Case& bad : {Case{R"({"maxRoom": 5})", R"(unknown field "maxRoom")"},
                          Case{R"({"maxRooms": "ten"})",
                               R"(field "maxRooms": expected a whole number from 1 to 100000, found "ten")"},
                          Case{R"({"maxRooms": 0})", R"(field "maxRooms": expected a whole number from 1 to 100000, found 0)"},
                          Case{R"({"maxPlayersPerRoom": 65})", R"(field "maxPlayersPerRoom")"},
                          Case{R"({"port": -1})", R"(field "port")"},
                          Case{R"({"port": 70000})", R"(field "port")"},
                          Case{R"({"bind": "relay.example.com"})", "'bind' must be an IPv4 address"},
                          Case{R"({"appId": ""})", "'appId'"},
                          Case{R"({"port": 1,})", "not valid JSON"},
                          Case{R"([1, 2])", "must be a JSON object"}}) {
    // A fresh config for each row, so nothing left by one bad file can hide what the next one
    // does.
    RelayConfig config;
    const auto error = ApplyConfigJson(bad.json, "relay.json", config);
    ASSERT_TRUE(error.has_value()) << bad.json;
    EXPECT_NE(error->find(bad.mentions), std::string::npos) << *error;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // error opens with the name of the file.
    EXPECT_EQ(error->rfind("config relay.json: ", 0), 0u) << *error;
    // Several rows name a port, such as 70000 or the 1 in the broken JSON, and none of them may
    // reach the settings.
    EXPECT_EQ(config.port, RelayConfig{}.port);
  }
}

// Past the 4,095 peers one ENet host numbers, the relay listens with more hosts on its port.
TEST(RelayConfig, ARelayOfMoreClientsThanOneHostNumbersCanListen) {
  RelayConfig config;
  ASSERT_EQ(ApplyConfigJson(R"({"maxClients": 6000})", "relay.json", config), std::nullopt);
  std::string error;
  // Port 0 lets the system choose a free port, so the check below expects the transport to report
  // a real one. The 6000 clients exceed one host's 4,095 peers, so this start needs at least two
  // hosts.
  const auto transport = net::CreateEnetServer({"127.0.0.1", 0}, TransportSlotsFor(config), error);
  ASSERT_NE(transport, nullptr) << error;
  EXPECT_NE(transport->port(), 0);
  // One past the upper limit of 100000, to pin the boundary itself.
  const auto tooMany = ApplyConfigJson(R"({"maxClients": 100001})", "relay.json", config);
  ASSERT_TRUE(tooMany.has_value());
  EXPECT_NE(tooMany->find("from 1 to 100000"), std::string::npos) << *tooMany;
}

TEST(RelayConfig, AMissingFileIsNamed) {
  RelayConfig config;
  const auto error = ApplyConfigFile("/nonexistent/relay.json", config);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("/nonexistent/relay.json"), std::string::npos);
}

TEST(CommandLine, FlagsOverrideTheFile) {
  CommandLine commandLine;
  // Parsing collects the arguments and BuildConfig turns them into settings, so both steps must
  // succeed before the config can be read. Port 0 is a value in its own right here and must not be
  // taken for a flag that was not given.
  ASSERT_EQ(ParseCommandLine({"--config", SIDEWAYS_RELAY_EXAMPLE_CONFIG, "--port", "0", "--app-id", "x", "--bind",
                              "127.0.0.1"},
                             commandLine),
            std::nullopt);
  RelayConfig config;
  ASSERT_EQ(BuildConfig(commandLine, config), std::nullopt);
  EXPECT_EQ(config.port, 0);
  EXPECT_EQ(config.appId, "x");
}

TEST(CommandLine, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // The whole argument has to be a number: "50x" is refused although it starts with one, and 70000
  // is refused because it is past the largest port, 65535.
  for (const Case& bad : {Case{{"--verbose"}, "unknown argument '--verbose'"},
                          Case{{"--port"}, "--port needs a value"},
                          Case{{"--port", "70000"}, "not '70000'"},
                          Case{{"--port", "50x"}, "not '50x'"}}) {
    CommandLine commandLine;
    const auto error = ParseCommandLine(bad.args, commandLine);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(bad.mentions), std::string::npos) << *error;
  }
  // "localhost" passes the parser, since the flag has its value, and fails only in BuildConfig. A
  // caller must therefore check the result of both steps.
  CommandLine commandLine;
  ASSERT_EQ(ParseCommandLine({"--bind", "localhost"}, commandLine), std::nullopt);
  RelayConfig config;
  EXPECT_TRUE(BuildConfig(commandLine, config).has_value()) << "the bind address is checked after parsing";
}

}  // namespace
}  // namespace relay
