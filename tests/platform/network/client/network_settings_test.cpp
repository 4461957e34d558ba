// The stored connection settings: assets/Network.json as shipped, and damaged files that must fail
// with an error naming the field and leave the client disconnected with a cause.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/resources/asset_folder.hpp"
#include "platform/network/network.hpp"

namespace network {
namespace {

// Tests that call UseFile read their own settings text from a separate folder; a test that does
// not call it reads the assets the engine finds by default.
class NetworkSettingsFile : public ::testing::Test {
 protected:
  void UseFile(const std::string& json) {
    // The asset name is given without its extension; errors about the file as a whole name it
    // Network.json.
    assets_.Write("Network", json);
    // Set again on each call, since the loop over damaged files replaces the text several times
    // and every Load has to read the latest one.
    engine_.Get<engine::Resources>().SetAssetDirectory(assets_.path());
  }

  engine::Engine engine_;
  engine::AssetFolder assets_;
};

TEST_F(NetworkSettingsFile, TheShippedFileLoads) {
  const auto stored = NetworkSettingsAsset::Load(engine_.Get<engine::Resources>());
  ASSERT_NE(stored, nullptr);
  const NetworkSettings* settings = &stored->settings;
  EXPECT_EQ(settings->address, "127.0.0.1");
  EXPECT_EQ(settings->port, 5055);
  EXPECT_EQ(settings->appId, "sideways");
  // Compared with the constant and not a number, so raising the protocol version without updating
  // the stored file fails here.
  EXPECT_EQ(settings->protocolVersion, net::kProtocolVersion);
  EXPECT_EQ(settings->sendRate, 20);
  EXPECT_EQ(settings->reconnectSeconds, 10);
}

TEST_F(NetworkSettingsFile, AbsentFieldsKeepTheirDefaults) {
  UseFile(R"({"type": "NetworkSettings", "port": 6000})");
  const auto stored = NetworkSettingsAsset::Load(engine_.Get<engine::Resources>());
  ASSERT_NE(stored, nullptr);
  const NetworkSettings* settings = &stored->settings;
  EXPECT_EQ(settings->port, 6000);
  EXPECT_EQ(settings->address, "127.0.0.1");
  EXPECT_EQ(settings->sendRate, 20);
}

// Each text has one fault: out of range, wrong type, empty, or an unknown field. 70000, for
// example, does not fit a 16-bit port. The last text lacks its closing brace, so there is no field
// to blame and the error must name the file.
TEST_F(NetworkSettingsFile, DamagedFilesFailNamingTheField) {
  struct Case {
    std::string json;
    std::string field;
  };
  const std::vector<Case> cases = {
      {R"({"type": "NetworkSettings", "port": 0})", "port"},
      {R"({"type": "NetworkSettings", "port": 70000})", "port"},
      {R"({"type": "NetworkSettings", "port": "5055"})", "port"},
      {R"({"type": "NetworkSettings", "protocolVersion": 99})", "protocolVersion"},
      {R"({"type": "NetworkSettings", "sendRate": 0})", "sendRate"},
      {R"({"type": "NetworkSettings", "reconnectSeconds": -1})", "reconnectSeconds"},
      {R"({"type": "NetworkSettings", "reconnectSeconds": 600})", "reconnectSeconds"},
      {R"({"type": "NetworkSettings", "address": ""})", "address"},
      {R"({"type": "NetworkSettings", "appId": ""})", "appId"},
      {R"({"type": "NetworkSettings", "relayPassword": "x"})", "relayPassword"},
      {R"({"type": "NetworkSettings", "port": 5055)", "Network.json"},
  };
  for (const Case& c : cases) {
    UseFile(c.json);
    // A fresh capture per case keeps an earlier error from satisfying a later check; the first
    // three cases all look for "port".
    engine::LogCapture capture;
    EXPECT_EQ(NetworkSettingsAsset::Load(engine_.Get<engine::Resources>()), nullptr) << c.json;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.field)) << c.json;
  }
}

TEST_F(NetworkSettingsFile, ConnectingWithDamagedSettingsEndsInConnectFailed) {
  struct Causes : engine::Component, ConnectionCallbacks {
    void OnDisconnected(DisconnectCause cause) override { causes.push_back(cause); }
    std::vector<DisconnectCause> causes;
  };
  Causes& causes = engine_.CreateObject("Lobby").AddComponent<Causes>();
  NetworkClient& client = Client();
  client.AddCallbackTarget(causes);
  // A version the loader rejects makes the call fail before any connection is tried.
  UseFile(R"({"type": "NetworkSettings", "protocolVersion": 9})");
  engine::LogCapture capture;
  EXPECT_FALSE(client.ConnectUsingSettings());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Network: cannot connect"));
  EXPECT_TRUE(causes.causes.empty()) << "callbacks wait for the frame's dispatch";
  engine_.Step(1.0f / 60);
  // Comparing the whole list also proves that the failure is reported exactly once, although the
  // call itself already returned false.
  EXPECT_EQ(causes.causes, std::vector<DisconnectCause>{DisconnectCause::ConnectFailed});
  EXPECT_EQ(client.state(), ClientState::Disconnected);
  EXPECT_EQ(DisconnectCauseName(causes.causes[0]), "ConnectFailed");
}

}  // namespace
}  // namespace network
