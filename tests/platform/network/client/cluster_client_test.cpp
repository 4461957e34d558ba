// The network package against a relay cluster of processes: a player whose game server goes quiet
// reconnects to that game server, not the master, and takes its slot back while the room lives; a game
// server gone for good ends the room with a cause that names it; a way in that the game server refuses
// is told back at the master, in the lobby the player was in.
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
using network::ClientState;

class Player : public engine::Component,
               public network::ConnectionCallbacks,
               public network::LobbyCallbacks,
               public network::MatchmakingCallbacks {
 public:
  void OnReconnecting(network::DisconnectCause) override { ++reconnecting; }
  void OnReconnected() override { ++reconnected; }
  void OnDisconnected(network::DisconnectCause cause) override { ended = cause; }
  void OnJoinedLobby() override { ++lobbiesJoined; }
  void OnCreateRoomFailed(network::ErrorCode code, std::string_view message) override {
    refusal = {code, std::string(message)};
    stateWhenRefused = network::Client().state();
  }
  int reconnecting = 0, reconnected = 0, lobbiesJoined = 0;
  std::optional<network::DisconnectCause> ended;
  std::optional<std::pair<network::ErrorCode, std::string>> refusal;
  ClientState stateWhenRefused = ClientState::Disconnected;
};

class ClusterClient : public ::testing::Test {
 protected:
  static test_support::RelayCluster::Options Options(uint32_t ticketLifetimeMs) {
    test_support::RelayCluster::Options options;
    options.gameServers = 1;
    options.ticketLifetimeMs = ticketLifetimeMs;
    return options;
  }
  explicit ClusterClient(uint32_t ticketLifetimeMs = 10000) : cluster_(Options(ticketLifetimeMs)) {}

  void SetUp() override {
    ASSERT_TRUE(cluster_.problem().empty()) << cluster_.problem();
    holder_ = &engine_.CreateObject("Player");
    engine_.KeepAlive(*holder_);
    player_ = &holder_->AddComponent<Player>();
    client_.AddCallbackTarget(*player_);
    client_.SetNickname("Kim");
    network::NetworkSettings settings;
    settings.port = cluster_.masterPort();
    settings.reconnectSeconds = 3;
    ASSERT_TRUE(client_.Connect(settings));
    ASSERT_TRUE(StepUntil([&] { return client_.state() == ClientState::ConnectedToMaster; }, 10s));
  }

  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine_.Step(1.0f / 60);
      cluster_.DiscardOutput();
      std::this_thread::sleep_for(16ms);  // the engine's clock keeps pace with the relay's
    }
    return done();
  }

  test_support::RelayCluster cluster_;
  engine::Engine engine_;
  network::NetworkClient& client_ = network::Client();
  engine::GameObject* holder_ = nullptr;
  Player* player_ = nullptr;
};

TEST_F(ClusterClient, APlayerRejoinsItsGameServerAfterASilenceAndIsToldWhenTheServerIsGone) {
  network::RoomOptions room;
  room.playerTtlMs = 20000;
  room.emptyRoomTtlMs = 20000;
  ASSERT_TRUE(client_.CreateRoom("comeback", room));
  ASSERT_TRUE(StepUntil([&] { return client_.state() == ClientState::Joined; }, 10s));

  // The game server stops answering for longer than a link's time-out, then carries on.
  cluster_.game(0).Signal(SIGSTOP);
  ASSERT_TRUE(StepUntil([&] { return player_->reconnecting == 1; }, 10s));
  cluster_.game(0).Signal(SIGCONT);
  ASSERT_TRUE(StepUntil([&] { return player_->reconnected == 1; }, 10s)) << client_.disconnectReason();
  ASSERT_NE(client_.room(), nullptr);
  EXPECT_EQ(client_.room()->name, "comeback");
  EXPECT_EQ(client_.state(), ClientState::Joined);

  // Now it dies.
  cluster_.KillGame(0);
  ASSERT_TRUE(StepUntil([&] { return player_->ended.has_value(); }, 20s));
  EXPECT_EQ(*player_->ended, network::DisconnectCause::ConnectionLost);
  EXPECT_NE(client_.disconnectReason().find("127.0.0.1:" + std::to_string(cluster_.gamePort(0))), std::string::npos)
      << "the cause names the game server: " << client_.disconnectReason();
  EXPECT_EQ(client_.room(), nullptr);
}

class ClusterClientWithShortTickets : public ClusterClient {
 protected:
  ClusterClientWithShortTickets() : ClusterClient(100) {}
};

TEST_F(ClusterClientWithShortTickets, ARefusedWayInIsToldBackAtTheMasterInTheLobby) {
  ASSERT_TRUE(client_.JoinLobby());
  ASSERT_TRUE(StepUntil([&] { return client_.state() == ClientState::JoinedLobby; }, 10s));
  // The game server is busy for longer than the ticket lives: the ticket has expired when it arrives.
  cluster_.game(0).Signal(SIGSTOP);
  ASSERT_TRUE(client_.CreateRoom("too late", {}));
  ASSERT_TRUE(StepUntil([&] { return client_.state() == ClientState::ConnectingToGameServer; }, 5s));
  std::this_thread::sleep_for(300ms);
  cluster_.game(0).Signal(SIGCONT);
  ASSERT_TRUE(StepUntil([&] { return player_->refusal.has_value(); }, 10s)) << client_.stateName();
  EXPECT_EQ(player_->refusal->first, network::ErrorCode::TicketRefused);
  EXPECT_EQ(player_->refusal->second, "ticket_refused (the ticket is expired)");
  EXPECT_NE(player_->stateWhenRefused, ClientState::ConnectingToMaster) << "told once the master is back";
  ASSERT_TRUE(StepUntil([&] { return client_.state() == ClientState::JoinedLobby; }, 5s));
  EXPECT_EQ(player_->lobbiesJoined, 2) << "back in the lobby it was in";
  EXPECT_FALSE(player_->ended.has_value());
}

}  // namespace
