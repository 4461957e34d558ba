// The relay as a cluster of real processes on loopback: a NATS server, one master and game servers.
// Raw clients find their rooms through the master on every game server and stream there; a crashed
// game server's rooms leave the lobby within the time-out while the other rooms play on; a restarted
// master loses no running room; and a game server refuses every ticket it should.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "platform/network/protocol/enet_transport.hpp"
#include "server/cluster/random_id.hpp"
#include "server/cluster/ticket.hpp"
#include "support/cluster_client.hpp"
#include "support/relay_cluster.hpp"

namespace cluster {
namespace {

using Clock = std::chrono::steady_clock;
using test_support::ClusterClient;
using namespace std::chrono_literals;

constexpr char kAppId[] = "sideways-cluster-test";

// What a lobby member sees: the listed rooms by name, kept from its room list updates.
std::map<std::string, net::RoomListEntry> Listed(const ClusterClient& member) {
  std::map<std::string, net::RoomListEntry> listed;
  for (const net::ClientEvent& event : member.events) {
    const auto* update = std::get_if<net::RoomListUpdate>(&event);
    if (update == nullptr) continue;
    if (update->replace) listed.clear();
    for (const net::RoomListEntry& entry : update->rooms) {
      if (entry.removed || !entry.visible) listed.erase(entry.name);
      else listed.insert_or_assign(entry.name, entry);
    }
  }
  return listed;
}

class ClusterProcessTest : public ::testing::Test {
 protected:
  explicit ClusterProcessTest(int gameServers = 3, uint32_t gameServerTimeoutMs = 1500)
      : cluster_(Options(gameServers, gameServerTimeoutMs)) {}

  static test_support::RelayCluster::Options Options(int gameServers, uint32_t gameServerTimeoutMs) {
    test_support::RelayCluster::Options options;
    options.gameServers = gameServers;
    options.gameServerTimeoutMs = gameServerTimeoutMs;
    options.appId = kAppId;
    return options;
  }

  void SetUp() override { ASSERT_TRUE(cluster_.problem().empty()) << cluster_.problem(); }

  ClusterClient& AddClient(const std::string& nickname) {
    clients_.push_back(std::make_unique<ClusterClient>(nickname, kAppId, cluster_.masterPort()));
    return *clients_.back();
  }

  // Polls every client (streaming those asked to) until `done` holds or `timeout` passes.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, bool streaming = false) {
    const auto deadline = Clock::now() + timeout;
    auto nextStream = Clock::now();
    while (Clock::now() < deadline) {
      const bool streamNow = streaming && Clock::now() >= nextStream;
      if (streamNow) nextStream = Clock::now() + 50ms;  // 20 Hz
      for (auto& client : clients_) {
        if (streamNow) client->Stream();
        client->Poll();
      }
      cluster_.DiscardOutput();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  void PumpFor(std::chrono::milliseconds time, bool streaming = false) {
    PumpUntil([] { return false; }, time, streaming);
  }
  bool AllIn(const std::vector<ClusterClient*>& clients) {
    return std::all_of(clients.begin(), clients.end(), [](ClusterClient* c) { return c->inRoom(); });
  }

  test_support::RelayCluster cluster_;
  std::vector<std::unique_ptr<ClusterClient>> clients_;
};

TEST_F(ClusterProcessTest, FortyPlayersSpreadOverTheGameServersAndOutliveACrashAndAMasterRestart) {
  std::vector<ClusterClient*> creators, joiners, randoms, everyone;
  for (int i = 0; i < 40; ++i) {
    ClusterClient& client = AddClient("P" + std::to_string(i));
    everyone.push_back(&client);
    (i < 10 ? creators : i < 30 ? joiners : randoms).push_back(&client);
  }
  ClusterClient& watcher = AddClient("Watcher");
  ASSERT_TRUE(PumpUntil([&] { return watcher.welcomed() && std::all_of(everyone.begin(), everyone.end(),
                                                                        [](ClusterClient* c) { return c->welcomed(); }); },
                        10s));
  watcher.connection().Send(net::JoinLobby{});

  for (ClusterClient* creator : creators) creator->Ask(net::CreateRoom{"", {.maxPlayers = 4}});
  ASSERT_TRUE(PumpUntil([&] { return AllIn(creators); }, 10s));
  std::set<uint16_t> serversUsed;
  for (ClusterClient* creator : creators) serversUsed.insert(creator->gamePort());
  EXPECT_EQ(serversUsed.size(), 3u) << "ten new rooms are spread over the three game servers";

  for (size_t i = 0; i < joiners.size(); ++i) joiners[i]->Ask(net::JoinRoom{creators[i % 10]->roomName()});
  ASSERT_TRUE(PumpUntil([&] { return AllIn(joiners); }, 10s));
  // Join-random, one player at a time, each given a moment for the master to hear the room's new count.
  for (ClusterClient* player : randoms) {
    player->Ask(net::JoinRandomRoom{});
    ASSERT_TRUE(PumpUntil([&] { return player->inRoom(); }, 10s)) << "join-random found no room";
    PumpFor(150ms);
  }
  ASSERT_TRUE(PumpUntil(
      [&] {
        const auto listed = Listed(watcher);
        return listed.size() == 10 &&
               std::all_of(listed.begin(), listed.end(), [](const auto& room) { return room.second.playerCount == 4; });
      },
      5s))
      << "the lobby lists ten full rooms, whichever server holds them";

  ASSERT_TRUE(PumpUntil(
      [&] { return std::all_of(everyone.begin(), everyone.end(), [](ClusterClient* c) { return c->Count<net::StreamUpdate>() >= 10; }); },
      10s, true))
      << "every player hears the others stream";

  // A game server crashes.
  const uint16_t deadPort = cluster_.gamePort(0);
  std::set<std::string> deadRooms;
  std::vector<ClusterClient*> victims, survivors;
  for (ClusterClient* client : everyone) {
    (client->gamePort() == deadPort ? victims : survivors).push_back(client);
    if (client->gamePort() == deadPort) deadRooms.insert(client->roomName());
  }
  ASSERT_FALSE(victims.empty());
  std::map<ClusterClient*, size_t> heard;
  for (ClusterClient* client : survivors) heard[client] = client->Count<net::StreamUpdate>();
  cluster_.KillGame(0);
  const auto killedAt = Clock::now();
  ASSERT_TRUE(PumpUntil(
      [&] {
        const auto listed = Listed(watcher);
        return std::none_of(deadRooms.begin(), deadRooms.end(), [&](const auto& room) { return listed.contains(room); });
      },
      10s, true));
  const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killedAt);
  EXPECT_LT(gone.count(), 1500 + 1500) << "the dead server's rooms leave the list within its time-out";
  EXPECT_EQ(Listed(watcher).size(), 10 - deadRooms.size());

  ASSERT_TRUE(PumpUntil([&] { return std::all_of(victims.begin(), victims.end(), [](ClusterClient* c) {
                                return c->Count<net::Disconnected>() == 1; }); },
                        10s, true));
  for (ClusterClient* victim : victims) {
    EXPECT_EQ(victim->Last<net::Disconnected>()->reason, net::DisconnectReason::ConnectionLost);
  }
  PumpFor(1s, true);
  for (ClusterClient* survivor : survivors) {
    EXPECT_EQ(survivor->Count<net::Disconnected>(), 0u);
    EXPECT_GT(survivor->Count<net::StreamUpdate>(), heard[survivor] + 10) << "the other rooms play on";
  }

  // The master restarts: the game servers tell the new one all their rooms.
  ASSERT_EQ(cluster_.RestartMaster(), "");
  for (ClusterClient* survivor : survivors) heard[survivor] = survivor->Count<net::StreamUpdate>();
  ClusterClient& after = AddClient("After");
  ClusterClient& creator = AddClient("Creator");
  ASSERT_TRUE(PumpUntil([&] { return after.welcomed() && creator.welcomed(); }, 10s, true));
  after.connection().Send(net::JoinLobby{});
  ASSERT_TRUE(PumpUntil([&] { return Listed(after).size() == 10 - deadRooms.size(); }, 5s, true))
      << "every room still running is listed again";
  creator.Ask(net::CreateRoom{"after restart", {.maxPlayers = 4}});
  ASSERT_TRUE(PumpUntil([&] { return creator.inRoom(); }, 10s, true));
  EXPECT_NE(creator.gamePort(), deadPort) << "no room goes to the dead server";
  for (ClusterClient* survivor : survivors) {
    EXPECT_GT(survivor->Count<net::StreamUpdate>(), heard[survivor]) << "the rooms never noticed the master go";
  }
}

// A game server stopped on purpose says so: its rooms leave the list at once, long before the time-out.
class ClusterShutdownTest : public ClusterProcessTest {
 protected:
  ClusterShutdownTest() : ClusterProcessTest(1, 60000) {}
};

TEST_F(ClusterShutdownTest, AGameServerStoppedWithSigtermTakesItsRoomsOffTheListAtOnce) {
  ClusterClient& player = AddClient("Kim");
  ClusterClient& watcher = AddClient("Watcher");
  ASSERT_TRUE(PumpUntil([&] { return player.welcomed() && watcher.welcomed(); }, 10s));
  watcher.connection().Send(net::JoinLobby{});
  player.Ask(net::CreateRoom{"closing time", {.maxPlayers = 4}});
  ASSERT_TRUE(PumpUntil([&] { return Listed(watcher).contains("closing time"); }, 10s));
  cluster_.game(0).Signal(SIGTERM);
  ASSERT_TRUE(PumpUntil([&] { return !Listed(watcher).contains("closing time"); }, 5s));
  ASSERT_TRUE(PumpUntil([&] { return player.Count<net::Disconnected>() == 1; }, 5s));
  EXPECT_EQ(player.Last<net::Disconnected>()->reason, net::DisconnectReason::ShuttingDown);
}

class ClusterTicketTest : public ClusterProcessTest {
 protected:
  ClusterTicketTest() : ClusterProcessTest(2) {}

  // What a game server answers `nickname` presenting `ticket`, then asking for `room`.
  std::vector<net::OperationFailed> Refusals(uint16_t port, const std::string& nickname,
                                             const std::optional<std::vector<uint8_t>>& ticket, const net::Message& ask) {
    std::string error;
    net::ClientConnection connection(net::CreateEnetClient(error));
    connection.Connect({"127.0.0.1", port}, kAppId, nickname);
    std::vector<net::OperationFailed> refusals;
    bool asked = false;
    const auto deadline = Clock::now() + 5s;
    while (Clock::now() < deadline && refusals.size() < (ticket ? 2u : 1u)) {
      for (net::ClientEvent& event : connection.Poll(1)) {
        if (std::holds_alternative<net::Welcome>(event) && !asked) {
          asked = true;
          if (ticket) connection.Send(net::PresentTicket{*ticket});
          std::visit([&](const auto& m) { if constexpr (net::ClientRequest<std::decay_t<decltype(m)>>) connection.Send(m); }, ask);
        }
        if (auto* refused = std::get_if<net::OperationFailed>(&event)) refusals.push_back(*refused);
      }
      PumpFor(1ms);
    }
    return refusals;
  }
};

TEST_F(ClusterTicketTest, AGameServerRefusesMissingForgedReplayedExpiredAndMisdirectedTickets) {
  ClusterClient& owner = AddClient("Kim");
  ASSERT_TRUE(PumpUntil([&] { return owner.welcomed(); }, 10s));
  owner.Ask(net::CreateRoom{"ticketed", {.maxPlayers = 4}});
  ASSERT_TRUE(PumpUntil([&] { return owner.inRoom(); }, 10s));
  const uint16_t port = owner.gamePort();
  const size_t index = port == cluster_.gamePort(0) ? 0 : 1;
  const std::vector<uint8_t> used = owner.redirect()->ticket;
  std::vector<uint8_t> forged = used;
  forged[forged.size() / 2] ^= 0x01;
  const auto signedFor = [&](std::string nickname, std::string server, uint64_t expiresAtMs) {
    return SignTicket({.room = "ticketed", .nickname = std::move(nickname), .userId = 1, .gameServer = std::move(server),
                       .expiresAtMs = expiresAtMs, .nonce = RandomId(), .create = false},
                      cluster_.secret());
  };
  const uint64_t later = WallMilliseconds() + 60000;

  struct Case {
    const char* what;
    std::string nickname;
    std::optional<std::vector<uint8_t>> ticket;
    const char* refusal;
  };
  for (const Case& bad : {
           Case{"a replay", "Kim", used, "the ticket is used already"},
           Case{"a forgery", "Kim", forged, "the ticket is forged"},
           Case{"an expired ticket", "Lee", signedFor("Lee", cluster_.gameServerId(index), WallMilliseconds() - 1),
                "the ticket is expired"},
           Case{"another server's ticket", "Lee", signedFor("Lee", cluster_.gameServerId(1 - index), later),
                "the ticket is for another game server"},
           Case{"another player's ticket", "Lee", signedFor("Kim", cluster_.gameServerId(index), later),
                "the ticket is for another player"},
       }) {
    const auto refusals = Refusals(port, bad.nickname, bad.ticket, net::JoinRoom{"ticketed"});
    ASSERT_EQ(refusals.size(), 2u) << bad.what;
    EXPECT_EQ(refusals[0].request, net::MessageType::PresentTicket) << bad.what;
    EXPECT_EQ(refusals[0].code, net::ErrorCode::TicketRefused) << bad.what;
    EXPECT_EQ(refusals[0].detail, bad.refusal) << bad.what;
    EXPECT_EQ(refusals[1].code, net::ErrorCode::TicketRefused) << bad.what << ": and the room stays shut";
  }
  const auto missing = Refusals(port, "Lee", std::nullopt, net::JoinRoom{"ticketed"});
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].code, net::ErrorCode::TicketRefused);
  EXPECT_NE(missing[0].detail.find("no ticket"), std::string::npos) << missing[0].detail;
  const auto random = Refusals(port, "Lee", std::nullopt, net::JoinRandomRoom{});
  ASSERT_EQ(random.size(), 1u);
  EXPECT_EQ(random[0].code, net::ErrorCode::NoMatchingRoom) << "join-random is the master's";

  // A good ticket for the same room still lets a player in.
  ClusterClient& guest = AddClient("Lee");
  ASSERT_TRUE(PumpUntil([&] { return guest.welcomed(); }, 10s));
  guest.Ask(net::JoinRoom{"ticketed"});
  ASSERT_TRUE(PumpUntil([&] { return guest.inRoom() && owner.Count<net::PlayerJoined>() == 1; }, 10s));
}

}  // namespace
}  // namespace cluster
