// A player whose game server goes quiet reconnects to that game server, not the master, and takes its
// slot back while the room lives; a game server that is gone for good ends the room with a cause that
// names it.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"
#include "support/relay_cluster.hpp"

namespace {

using namespace std::chrono_literals;

class Player : public engine::Component, public network::ConnectionCallbacks {
 public:
  void OnReconnecting(network::DisconnectCause) override { ++reconnecting; }
  void OnReconnected() override { ++reconnected; }
  void OnDisconnected(network::DisconnectCause cause) override { ended = cause; }
  int reconnecting = 0, reconnected = 0;
  std::optional<network::DisconnectCause> ended;
};

TEST(ClusterReconnect, APlayerRejoinsItsGameServerAfterASilenceAndIsToldWhenTheServerIsGone) {
  test_support::RelayCluster::Options options;
  options.gameServers = 1;
  test_support::RelayCluster cluster(options);
  ASSERT_TRUE(cluster.problem().empty()) << cluster.problem();

  engine::Engine engine;
  engine::GameObject& holder = engine.CreateObject("Player");
  engine.KeepAlive(holder);
  Player& player = holder.AddComponent<Player>();
  network::NetworkClient& client = network::Client();
  client.AddCallbackTarget(player);
  client.SetNickname("Kim");
  network::NetworkSettings settings;
  settings.port = cluster.masterPort();
  settings.reconnectSeconds = 3;
  ASSERT_TRUE(client.Connect(settings));
  const auto stepUntil = [&](const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine.Step(1.0f / 60);
      cluster.DiscardOutput();
      std::this_thread::sleep_for(16ms);  // the engine's clock keeps pace with the relay's
    }
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return client.state() == network::ClientState::ConnectedToMaster; }, 10s));
  network::RoomOptions room;
  room.playerTtlMs = 20000;
  room.emptyRoomTtlMs = 20000;
  ASSERT_TRUE(client.CreateRoom("comeback", room));
  ASSERT_TRUE(stepUntil([&] { return client.state() == network::ClientState::Joined; }, 10s));

  // The game server stops answering for longer than a link's time-out, then carries on.
  cluster.game(0).Signal(SIGSTOP);
  ASSERT_TRUE(stepUntil([&] { return player.reconnecting == 1; }, 10s));
  cluster.game(0).Signal(SIGCONT);
  ASSERT_TRUE(stepUntil([&] { return player.reconnected == 1; }, 10s)) << client.disconnectReason();
  ASSERT_NE(client.room(), nullptr);
  EXPECT_EQ(client.room()->name, "comeback");
  EXPECT_EQ(client.state(), network::ClientState::Joined);

  // Now it dies.
  cluster.KillGame(0);
  ASSERT_TRUE(stepUntil([&] { return player.ended.has_value(); }, 20s));
  EXPECT_EQ(*player.ended, network::DisconnectCause::ConnectionLost);
  EXPECT_NE(client.disconnectReason().find("127.0.0.1:" + std::to_string(cluster.gamePort(0))), std::string::npos)
      << "the cause names the game server: " << client.disconnectReason();
  EXPECT_EQ(client.room(), nullptr);
}

}  // namespace
