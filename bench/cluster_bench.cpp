// The relay as a cluster on loopback, every piece its own process (a NATS server, the master, the game
// servers), with the players' clients in this one.
//
// BM_ClusterForwarding: game servers each with `clients_per_server` clients (1,000 by default) in
// rooms of four, every client streaming a ~40-byte state update at 20 Hz; measures deliveries per
// second over the whole cluster and the one-way latency through it (sender to each other player).
// One server and four servers run in the same run; the line after the table gives four servers'
// deliveries over one server's.
// BM_MasterPlacement: new rooms asked of the master at 200 a second; measures how long the master
// takes to answer each with its game server and ticket.
//
//   cluster_bench [--clients_per_server=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/enet_transport.hpp"
#include "support/cluster_client.hpp"
#include "support/relay_cluster.hpp"

namespace {

using Steady = std::chrono::steady_clock;
using test_support::ClusterClient;
using namespace std::chrono_literals;

constexpr size_t kRoomSize = 4;
constexpr auto kSendInterval = 50ms;
constexpr auto kWarmup = 1s;
constexpr auto kMeasure = 3s;
constexpr auto kSetupLimit = 60s;
// Whole rooms per wave.
constexpr size_t kWave = 64 * kRoomSize;
constexpr size_t kClientsPerDriver = 250;

size_t clientsPerServer = 1000;
// Deliveries per second by number of game servers, for the scaling line.
std::map<int64_t, double> deliveredByServers;
std::atomic<bool> anyCaseFailed{false};

void Fail(benchmark::State& state, const std::string& reason) {
  anyCaseFailed = true;
  std::fprintf(stderr, "cluster_bench: case failed: %s\n", reason.c_str());
  state.SkipWithError(reason.c_str());
}

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count(); }

int64_t Percentile(std::vector<int64_t>& values, size_t percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) * percent / 100];
}

// Send time in two int32 halves, then four floats: 39 bytes as a StateUpdate.
net::ValueList Payload(int64_t sentNs) {
  return {static_cast<int32_t>(sentNs >> 32), static_cast<int32_t>(sentNs & 0xFFFFFFFF), 1.0f, 2.0f, 3.0f, 4.0f};
}
int64_t SentNs(const net::ValueList& values) {
  if (values.size() < 2 || !std::holds_alternative<int32_t>(values[0])) return 0;
  return (static_cast<int64_t>(std::get<int32_t>(values[0])) << 32) | static_cast<uint32_t>(std::get<int32_t>(values[1]));
}

// Polls the clients of [0, end) until `done` holds for each, or the setup limit passes.
bool PollUntil(std::vector<std::unique_ptr<ClusterClient>>& clients, size_t end, test_support::RelayCluster& cluster,
               const std::function<bool(size_t)>& done) {
  const auto deadline = Steady::now() + kSetupLimit;
  while (Steady::now() < deadline) {
    bool all = true;
    for (size_t i = 0; i < end; ++i) {
      clients[i]->Poll();
      all = all && done(i);
    }
    cluster.DiscardOutput();
    if (all) return true;
  }
  return false;
}

// What the first client of [0, end) with a refusal or a lost connection was told.
std::string FirstTrouble(const std::vector<std::unique_ptr<ClusterClient>>& clients, size_t end) {
  for (size_t i = 0; i < end; ++i) {
    if (const auto* refused = clients[i]->Last<net::OperationFailed>()) {
      return "; p" + std::to_string(i) + " was refused " + std::string(net::ErrorCodeName(refused->code)) + ": " +
             refused->detail;
    }
    if (const auto* gone = clients[i]->Last<net::Disconnected>()) {
      return "; p" + std::to_string(i) + " lost its connection: " + std::string(net::DisconnectReasonName(gone->reason)) +
             " " + gone->detail;
    }
  }
  for (size_t i = 0; i < end; i += kRoomSize) {
    if (clients[i]->inRoom()) continue;
    return "; p" + std::to_string(i) + (clients[i]->redirect() ? " was sent to port " + std::to_string(clients[i]->gamePort())
                                                                 : " heard no answer from the master") +
           ", connection state " + std::to_string(static_cast<int>(clients[i]->connection().state()));
  }
  return "";
}

// A wave at a time, as players arrive: connects, then fills rooms of four (one creates through the
// master, three join it by name).
std::string Gather(std::vector<std::unique_ptr<ClusterClient>>& clients, test_support::RelayCluster& cluster,
                   const std::string& appId) {
  const auto connected = [&](size_t i) { return clients[i]->connection().state() == net::ConnectionState::Connected; };
  for (size_t start = 0; start < clients.size(); start += kWave) {
    const size_t end = std::min(start + kWave, clients.size());
    for (size_t i = start; i < end; ++i) {
      clients[i] = std::make_unique<ClusterClient>("p" + std::to_string(i), appId, cluster.masterPort());
    }
    if (!PollUntil(clients, end, cluster, connected)) return "connect: not every client was welcomed by the master";
  }
  for (size_t start = 0; start < clients.size(); start += kWave) {
    const size_t end = std::min(start + kWave, clients.size());
    for (size_t i = start; i < end; i += kRoomSize) clients[i]->Ask(net::CreateRoom{"", {.maxPlayers = kRoomSize}});
    if (!PollUntil(clients, end, cluster, [&](size_t i) { return i % kRoomSize != 0 || clients[i]->inRoom(); }))
      return "create: not every room was made on a game server" + FirstTrouble(clients, end);
    for (size_t i = start; i < end; ++i) {
      if (i % kRoomSize != 0) clients[i]->Ask(net::JoinRoom{clients[i - i % kRoomSize]->roomName()});
    }
    if (!PollUntil(clients, end, cluster, [&](size_t i) { return clients[i]->inRoom(); }))
      return "join: not every player reached its room" + FirstTrouble(clients, end);
  }
  // What the measurement hears is counted as it arrives, not kept.
  for (auto& client : clients) {
    client->keepEvents = false;
    client->events.clear();
  }
  return {};
}

struct Tally {
  std::vector<int64_t> latenciesNs;
  uint64_t sent = 0;
  // How long each driver's pass over its clients took: a delivery waits up to one pass to be read, so
  // a long pass is the bench's own share of the latency.
  std::vector<int64_t> passNs;
};

void BM_ClusterForwarding(benchmark::State& state) {
  const auto servers = static_cast<int>(state.range(0));
  const size_t count = clientsPerServer * static_cast<size_t>(servers);
  for (auto _ : state) {
    test_support::RelayCluster::Options options;
    options.gameServers = servers;
    options.appId = "sideways-cluster-bench";
    options.maxClients = static_cast<uint32_t>(std::min<size_t>(count + 16, 4079));
    options.maxRooms = static_cast<uint32_t>(count / kRoomSize + 16);
    test_support::RelayCluster cluster(options);
    if (!cluster.problem().empty()) return Fail(state, cluster.problem());
    std::vector<std::unique_ptr<ClusterClient>> clients(count);
    if (const std::string failed = Gather(clients, cluster, options.appId); !failed.empty()) return Fail(state, failed);
    std::map<uint16_t, size_t> perServer;
    for (const auto& client : clients) ++perServer[client->gamePort()];

    const int64_t windowStart = NowNs() + std::chrono::nanoseconds(kWarmup).count();
    const int64_t windowEnd = windowStart + std::chrono::nanoseconds(kMeasure).count();
    const size_t driverCount = std::max<size_t>(1, count / kClientsPerDriver);
    std::vector<Tally> tallies(driverCount);
    std::vector<std::thread> drivers;
    const int64_t interval = std::chrono::nanoseconds(kSendInterval).count();
    const int64_t first = NowNs();
    for (size_t t = 0; t < driverCount; ++t) {
      drivers.emplace_back([&, t] {
        Tally& tally = tallies[t];
        std::vector<int64_t> nextSend;
        for (size_t i = t; i < count; i += driverCount)
          nextSend.push_back(first + interval * static_cast<int64_t>(i) / static_cast<int64_t>(count));
        int64_t passStart = NowNs();
        while (passStart < windowEnd) {
          for (size_t k = 0, i = t; i < count; ++k, i += driverCount) {
            const int64_t now = NowNs();
            if (now >= nextSend[k]) {
              clients[i]->Stream(Payload(now));
              clients[i]->connection().Flush();
              tally.sent += now >= windowStart && now < windowEnd;
              nextSend[k] += interval;
            }
            for (const net::ClientEvent& event : clients[i]->Poll()) {
              const auto* update = std::get_if<net::StreamUpdate>(&event);
              const int64_t at = NowNs();
              if (update != nullptr && at >= windowStart && at < windowEnd) tally.latenciesNs.push_back(at - SentNs(update->values));
            }
          }
          const int64_t passEnd = NowNs();
          if (passStart >= windowStart) tally.passNs.push_back(passEnd - passStart);
          passStart = passEnd;
        }
      });
    }
    // The pieces' logs are read and dropped meanwhile, so that none blocks on its pipe.
    while (NowNs() < windowEnd) {
      cluster.DiscardOutput();
      std::this_thread::sleep_for(20ms);
    }
    for (std::thread& driver : drivers) driver.join();

    Tally all;
    for (Tally& tally : tallies) {
      all.latenciesNs.insert(all.latenciesNs.end(), tally.latenciesNs.begin(), tally.latenciesNs.end());
      all.passNs.insert(all.passNs.end(), tally.passNs.begin(), tally.passNs.end());
      all.sent += tally.sent;
    }
    if (all.latenciesNs.empty()) return Fail(state, "nothing was delivered");
    const double seconds = std::chrono::duration<double>(kMeasure).count();
    const double delivered = static_cast<double>(all.latenciesNs.size());
    deliveredByServers[servers] = delivered / seconds;
    state.counters["clients"] = static_cast<double>(count);
    state.counters["servers_used"] = static_cast<double>(perServer.size());
    state.counters["delivered_per_s"] = delivered / seconds;
    state.counters["delivery_ratio"] = delivered / (static_cast<double>(all.sent) * (kRoomSize - 1));
    state.counters["median_us"] = static_cast<double>(Percentile(all.latenciesNs, 50)) / 1e3;
    state.counters["p99_us"] = static_cast<double>(Percentile(all.latenciesNs, 99)) / 1e3;
    state.counters["drivers"] = static_cast<double>(driverCount);
    state.counters["client_pass_p99_us"] = static_cast<double>(Percentile(all.passNs, 99)) / 1e3;
  }
}
BENCHMARK(BM_ClusterForwarding)->ArgName("servers")->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_MasterPlacement(benchmark::State& state) {
  // Fewer players than joins a second, each asking again and again: the bench reads them all in each pass.
  constexpr size_t kAskers = 50;
  constexpr auto kSpacing = 5ms;  // 200 placements a second
  constexpr size_t kPlacements = 1000;
  for (auto _ : state) {
    test_support::RelayCluster::Options options;
    options.gameServers = 4;
    options.appId = "sideways-cluster-bench";
    // Placements the bench never takes up lapse soon, so the servers keep room for more.
    options.ticketLifetimeMs = 1000;
    test_support::RelayCluster cluster(options);
    if (!cluster.problem().empty()) return Fail(state, cluster.problem());
    std::string error;
    std::vector<std::unique_ptr<net::ClientConnection>> askers;
    for (size_t i = 0; i < kAskers; ++i) {
      askers.push_back(std::make_unique<net::ClientConnection>(net::CreateEnetClient(error)));
      askers.back()->Connect({"127.0.0.1", cluster.masterPort()}, options.appId, "a" + std::to_string(i));
    }
    std::vector<int64_t> askedAt(kAskers, 0), answersNs;
    size_t refused = 0, welcomed = 0;
    const auto pollAll = [&] {
      for (size_t i = 0; i < kAskers; ++i) {
        for (const net::ClientEvent& event : askers[i]->Poll(0)) {
          welcomed += std::holds_alternative<net::Welcome>(event);
          if (std::holds_alternative<net::GoToGameServer>(event)) answersNs.push_back(NowNs() - askedAt[i]);
          refused += std::holds_alternative<net::OperationFailed>(event);
        }
      }
      cluster.DiscardOutput();
    };
    const auto setupDeadline = Steady::now() + kSetupLimit;
    while (welcomed < kAskers && Steady::now() < setupDeadline) pollAll();
    if (welcomed < kAskers) return Fail(state, "not every asker was welcomed by the master");
    auto next = Steady::now();
    for (size_t n = 0; n < kPlacements; ++n) {
      while (Steady::now() < next) pollAll();
      next += kSpacing;
      const size_t i = n % kAskers;
      askedAt[i] = NowNs();
      askers[i]->Send(net::CreateRoom{"", {.maxPlayers = kRoomSize}});
      askers[i]->Flush();
    }
    const auto drain = Steady::now() + 2s;
    while (answersNs.size() + refused < kPlacements && Steady::now() < drain) pollAll();
    if (answersNs.empty()) return Fail(state, "the master answered no placement");
    state.counters["placements"] = static_cast<double>(answersNs.size());
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["median_us"] = static_cast<double>(Percentile(answersNs, 50)) / 1e3;
    state.counters["p99_us"] = static_cast<double>(Percentile(answersNs, 99)) / 1e3;
  }
}
BENCHMARK(BM_MasterPlacement)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    constexpr std::string_view kFlag = "--clients_per_server=";
    if (std::string_view(argv[i]).starts_with(kFlag)) {
      clientsPerServer = std::max<size_t>(kRoomSize, std::strtoul(argv[i] + kFlag.size(), nullptr, 10) / kRoomSize * kRoomSize);
    } else {
      rest.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (deliveredByServers.contains(1) && deliveredByServers.contains(4) && deliveredByServers[1] > 0) {
    std::printf("cluster scaling: four game servers deliver %.2f x one server's updates per second\n",
                deliveredByServers[4] / deliveredByServers[1]);
  }
  return anyCaseFailed ? 1 : 0;
}
