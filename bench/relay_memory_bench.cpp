// The relay's memory per client. sideways-relay runs as its own process on loopback; its resident set
// is read once it listens and again after N clients, in rooms of four, have each streamed a ~40-byte
// state at 20 Hz for two seconds. The growth over N is what one connected, streaming player costs the
// relay beyond the transport slots it sets aside at start.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/enet_transport.hpp"
#include "support/child_process.hpp"
#include "support/relay_child.hpp"
#include "support/temp_dir.hpp"

namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;
using test_support::ChildProcess;

// Players are put in rooms by index / kRoomSize, and the delivery ratio counts on each state going
// to the kRoomSize - 1 other members.
constexpr size_t kRoomSize = 4;
constexpr auto kSendInterval = 50ms;
constexpr auto kStreamFor = 2s;
// Bounds each of the two setup waits separately, first for connecting and then for joining rooms.
constexpr auto kSetupLimit = 30s;
constexpr auto kStopLimit = 10s;
constexpr const char* kAppId = "sideways-memory-bench";

// VmRSS of `pid` in bytes, from /proc/<pid>/status.
std::optional<uint64_t> ResidentBytes(pid_t pid) {
  // If the process is gone the file does not open, the first getline fails and the result is
  // empty.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    // Six characters is the length of "VmRSS:". Extraction skips the padding and stops before the
    // unit, so "VmRSS:   5120 kB" gives 5120 * 1024 = 5242880 bytes.
    std::istringstream fields(line.substr(6));
    uint64_t kib = 0;
    if (fields >> kib) return kib * 1024;
  }
  return std::nullopt;
}

// Relay limits raised to fit `clients`, in a scratch folder removed with it.
class ConfigFile {
 public:
  explicit ConfigFile(size_t clients) {
    try {
      // A failure here leaves path_ empty, which is how the caller learns of it.
      folder_.emplace("sideways-relay-memory");
    } catch (const std::runtime_error&) {
      return;
    }
    std::ofstream out(folder_->File("relay.json"));
    // The 16 on top is headroom. For 250 clients this writes 266, 266 and 250 / 4 + 16 = 78 rooms,
    // where 63 are needed because the last two players still take a room.
    out << "{\"maxClients\": " << clients + 16 << ", \"maxLobbyMembers\": " << clients + 16
        << ", \"maxRooms\": " << clients / kRoomSize + 16 << "}\n";
    // The flush pushes the text out to the file before its path is published, so a failed write
    // also leaves path_ empty.
    if (out.flush()) path_ = folder_->File("relay.json");
  }

  // Empty if the file could not be written.
  const std::string& path() const { return path_; }

 private:
  std::optional<test_support::TempDir> folder_;
  std::string path_;
};

struct Player {
  explicit Player(std::unique_ptr<net::TransportHost> host) : connection(std::move(host)) {}
  net::ClientConnection connection;
  // Stays 0 until the player is in a room and allocates an id, which must happen before Stream
  // uses it.
  int32_t viewId = 0;
};

// Totals over all players: one state sent counts once in `sent`, but once per receiving member in
// `delivered`.
struct Traffic {
  uint64_t sent = 0;
  uint64_t delivered = 0;
};

// Polls every player once and empties the relay's log pipe, which would otherwise fill and stall it.
void PollAll(std::vector<std::unique_ptr<Player>>& players, ChildProcess& relay, Traffic& traffic) {
  for (auto& player : players) {
    for (const net::ClientEvent& event : player->connection.Poll()) {
      // Other events are dropped, since the setup waits read the connection's own state instead.
      if (std::holds_alternative<net::StreamUpdate>(event)) ++traffic.delivered;
    }
  }
  relay.DiscardOutput();
}

// Polls until `ready` holds for every player or kSetupLimit passes. The condition is tested again
// at the end, so one met by the very last poll still counts as success.
bool PollUntil(std::vector<std::unique_ptr<Player>>& players, ChildProcess& relay, Traffic& traffic,
               const std::function<bool(const Player&)>& ready) {
  const auto allReady = [&] {
    return std::all_of(players.begin(), players.end(), [&](const auto& player) { return ready(*player); });
  };
  const auto deadline = Steady::now() + kSetupLimit;
  while (!allReady() && Steady::now() < deadline) PollAll(players, relay, traffic);
  return allReady();
}

// Every player streams on its own schedule, staggered over the send interval.
void Stream(std::vector<std::unique_ptr<Player>>& players, ChildProcess& relay, Traffic& traffic) {
  const auto start = Steady::now();
  std::vector<Steady::time_point> nextSend;
  const auto count = static_cast<int64_t>(players.size());
  // The arithmetic is in whole milliseconds: with 250 players the offset is 50 * i / 250, so
  // players 0 to 4 start at 0 ms, 5 to 9 at 1 ms, and the last ones at 49 ms.
  for (int64_t i = 0; i < count; ++i) nextSend.push_back(start + kSendInterval * i / count);
  while (Steady::now() < start + kStreamFor) {
    for (size_t i = 0; i < players.size(); ++i) {
      if (Steady::now() < nextSend[i]) continue;
      // Two int32 and four floats: 39 bytes as a StateUpdate.
      const auto tick = static_cast<int32_t>(traffic.sent);
      players[i]->connection.SendState(players[i]->viewId, {tick, tick, 1.0f, 2.0f, 3.0f, 4.0f});
      // Steps from the planned time and not from now, so a late pass does not lower the rate: the
      // player catches up by one state per pass.
      nextSend[i] += kSendInterval;
      ++traffic.sent;
    }
    PollAll(players, relay, traffic);
  }
}

void BM_RelayMemoryPerClient(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    // Declared before the relay, so the scratch folder outlives the process that was given its
    // path.
    const ConfigFile config(count);
    if (config.path().empty()) return state.SkipWithError("could not write the relay config");
    test_support::RelayChild relay(0, {"--bind", "127.0.0.1", "--app-id", kAppId, "--config", config.path()}, 10s);
    if (!relay.started()) return state.SkipWithError("could not start sideways-relay");
    const std::optional<uint16_t> port = relay.port();
    if (!port) return state.SkipWithError("sideways-relay did not start listening");
    // The baseline has to be read after the relay listens and before the first client is made, or
    // part of the clients' cost would be hidden in it.
    const std::optional<uint64_t> before = ResidentBytes(relay.pid());
    if (!before) return state.SkipWithError("no VmRSS for the relay");

    std::vector<std::unique_ptr<Player>> players;
    for (size_t i = 0; i < count; ++i) {
      std::string error;
      auto host = net::CreateEnetClient(error);
      if (!host) return state.SkipWithError(error.c_str());
      players.push_back(std::make_unique<Player>(std::move(host)));
      players.back()->connection.Connect({"127.0.0.1", *port}, kAppId, "p" + std::to_string(i));
    }
    Traffic traffic;
    const auto connected = [](const Player& p) {
      return p.connection.state() == net::ConnectionState::Connected;
    };
    if (!PollUntil(players, relay, traffic, connected)) {
      return state.SkipWithError("not every client connected");
    }
    for (size_t i = 0; i < count; ++i) {
      // The four members of a room send the same request, so whichever arrives first makes the
      // room and no order among them is needed. Players 0 to 3 name room-0, players 4 to 7 room-1.
      players[i]->connection.Send(
          net::JoinOrCreateRoom{"room-" + std::to_string(i / kRoomSize), {.maxPlayers = kRoomSize}});
    }
    const auto inRoom = [](const Player& p) { return p.connection.inRoom(); };
    if (!PollUntil(players, relay, traffic, inRoom)) {
      return state.SkipWithError("not every client joined a room");
    }
    for (auto& player : players) player->viewId = *player->connection.AllocateViewId();

    Stream(players, relay, traffic);
    // Copied now because the polls made while the relay shuts down go on adding to `traffic`.
    const Traffic streamed = traffic;
    // Read while the players are still connected and in their rooms, so what the relay holds for
    // them is included.
    const std::optional<uint64_t> after = ResidentBytes(relay.pid());
    if (!after) return state.SkipWithError("no VmRSS for the relay");

    relay.Signal(SIGTERM);
    // Polling goes on during the wait so that the relay's log pipe keeps being emptied and cannot
    // hold up its exit.
    const std::optional<int> status =
        relay.WaitForExit(kStopLimit, [&] { PollAll(players, relay, traffic); });
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
      return state.SkipWithError("sideways-relay did not exit cleanly on SIGTERM");
    }

    // Converted before subtracting: a resident set that shrank gives a negative growth where
    // unsigned values would wrap round.
    const double growth = static_cast<double>(*after) - static_cast<double>(*before);
    state.counters["clients"] = static_cast<double>(count);
    state.counters["rss_before_bytes"] = static_cast<double>(*before);
    state.counters["rss_after_bytes"] = static_cast<double>(*after);
    state.counters["rss_growth_bytes"] = growth;
    state.counters["bytes_per_client"] = growth / static_cast<double>(count);
    // A full room passes each state to its three other members, so 1000 states sent call for 3000
    // delivered, a ratio of 1. States still on their way when streaming ended are not counted.
    state.counters["delivery_ratio"] =
        static_cast<double>(streamed.delivered) / (static_cast<double>(streamed.sent) * (kRoomSize - 1));
  }
}

BENCHMARK(BM_RelayMemoryPerClient)
    ->Arg(250)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
