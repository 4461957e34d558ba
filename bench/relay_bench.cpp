// Relay forwarding on loopback: clients in rooms of four, each streaming a ~40-byte state update at
// 20 Hz. Measures one-way latency (sender to each other player, through the relay), deliveries per
// second and the relay thread's CPU, for our relay and, in the same run, for a bare ENet loop that
// forwards raw packets to the same rooms without decoding anything. A last benchmark times the
// relay's own work per update, with the network taken out.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/enet_transport.hpp"
#include "server/relay/relay.hpp"

namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t kRoomSize = 4;
constexpr size_t kDriverThreads = 4;
constexpr auto kSendInterval = 50ms;
constexpr auto kWarmup = 1s;
constexpr auto kMeasure = 3s;
constexpr auto kSetupLimit = 30s;

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count(); }

double ThreadCpuSeconds() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

// Send time in two int32 halves, then four floats: 39 bytes as a StateUpdate.
net::ValueList Payload(int64_t sentNs) {
  return {static_cast<int32_t>(sentNs >> 32), static_cast<int32_t>(sentNs & 0xFFFFFFFF), 1.0f, 2.0f, 3.0f, 4.0f};
}
int64_t SentNs(const net::ValueList& values) {
  const auto high = static_cast<int64_t>(std::get<int32_t>(values[0]));
  const auto low = static_cast<uint32_t>(std::get<int32_t>(values[1]));
  return (high << 32) | low;
}

struct Window {
  int64_t startNs = 0;
  int64_t endNs = 0;
  bool Contains(int64_t ns) const { return ns >= startNs && ns < endNs; }
};

struct Tally {
  std::vector<int64_t> latenciesNs;
  uint64_t sent = 0;
};

class BenchClient {
 public:
  virtual ~BenchClient() = default;
  virtual void SendState(int64_t nowNs) = 0;
  virtual void Receive(const Window& window, Tally& tally) = 0;
};

class RelayClient final : public BenchClient {
 public:
  explicit RelayClient(std::unique_ptr<net::TransportHost> host) : connection(std::move(host)) {}
  void SendState(int64_t nowNs) override {
    connection.SendState(viewId, Payload(nowNs));
    connection.Flush();
  }
  void Receive(const Window& window, Tally& tally) override {
    for (const net::ClientEvent& event : connection.Poll()) {
      const auto* update = std::get_if<net::StreamUpdate>(&event);
      if (update == nullptr) continue;
      const int64_t now = NowNs();
      if (window.Contains(now)) tally.latenciesNs.push_back(now - SentNs(update->values));
    }
  }
  net::ClientConnection connection;
  int32_t viewId = 0;
};

class RawClient final : public BenchClient {
 public:
  explicit RawClient(std::unique_ptr<net::TransportHost> transport) : host(std::move(transport)) {}
  void SendState(int64_t nowNs) override {
    net::Encode(net::StateUpdate{viewId, ++sequence, Payload(nowNs)}, scratch);
    host->Send(relay, net::Channel::Stream, scratch);
    host->Flush();
  }
  void Receive(const Window& window, Tally& tally) override {
    while (host->Service(event, 0)) {
      if (event.kind == net::TransportEvent::Kind::Connected) connected = true;
      if (event.kind != net::TransportEvent::Kind::Received) continue;
      net::DecodeResult decoded = net::Decode(event.data);
      const auto* update = decoded.ok() ? std::get_if<net::StateUpdate>(&*decoded.message) : nullptr;
      if (update == nullptr) continue;
      const int64_t now = NowNs();
      if (window.Contains(now)) tally.latenciesNs.push_back(now - SentNs(update->values));
    }
  }
  std::unique_ptr<net::TransportHost> host;
  net::PeerId relay = net::kNoPeer;
  bool connected = false;
  int32_t viewId = 1001;
  uint16_t sequence = 0;
  std::vector<uint8_t> scratch;
  net::TransportEvent event;
};

// The comparison loop: rooms are every four consecutive connections; packets go to the room's other
// peers as they came.
class BareRelay {
 public:
  explicit BareRelay(std::unique_ptr<net::TransportHost> host) : host_(std::move(host)) {}
  void Step(uint32_t waitMs) {
    uint32_t wait = waitMs;
    while (host_->Service(event_, wait)) {
      wait = 0;
      if (event_.kind == net::TransportEvent::Kind::Connected) {
        if (rooms_.empty() || rooms_.back().size() == kRoomSize) rooms_.emplace_back();
        rooms_.back().push_back(event_.peer);
        roomOf_[event_.peer] = rooms_.size() - 1;
      } else if (event_.kind == net::TransportEvent::Kind::Received) {
        others_.clear();
        for (net::PeerId peer : rooms_[roomOf_.at(event_.peer)]) {
          if (peer != event_.peer) others_.push_back(peer);
        }
        host_->SendToMany(others_, event_.channel, event_.data);
      }
    }
    host_->Flush();
  }
  uint16_t port() const { return host_->port(); }

 private:
  std::unique_ptr<net::TransportHost> host_;
  std::vector<std::vector<net::PeerId>> rooms_;
  std::unordered_map<net::PeerId, size_t> roomOf_;
  std::vector<net::PeerId> others_;
  net::TransportEvent event_;
};

// Runs `step` on its own thread until stopped, timing its CPU over the window.
class LoopThread {
 public:
  LoopThread(std::function<void()> step, Window window)
      : thread_([this, step = std::move(step), window] {
          double cpuAtStart = -1;
          while (!stop_) {
            step();
            const int64_t now = NowNs();
            if (cpuAtStart < 0 && now >= window.startNs) cpuAtStart = ThreadCpuSeconds();
            if (cpuAtStart >= 0 && now >= window.endNs && cpuSeconds_ == 0) cpuSeconds_ = ThreadCpuSeconds() - cpuAtStart;
          }
        }) {}
  ~LoopThread() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  double cpuSeconds() const { return cpuSeconds_; }

 private:
  std::atomic<bool> stop_{false};
  double cpuSeconds_ = 0;
  std::thread thread_;
};

bool PollUntil(std::vector<std::unique_ptr<BenchClient>>& clients, const std::function<bool()>& done) {
  Tally ignored;
  const auto deadline = Steady::now() + kSetupLimit;
  while (!done() && Steady::now() < deadline) {
    for (auto& client : clients) client->Receive({}, ignored);
  }
  return done();
}

// Every client streams on its own schedule, staggered so the sends spread over the interval; four
// driver threads share the clients and poll them in turn.
void Measure(std::vector<std::unique_ptr<BenchClient>>& clients, const Window& window, LoopThread& relayLoop,
             benchmark::State& state) {
  std::vector<Tally> tallies(kDriverThreads);
  std::vector<std::thread> drivers;
  const int64_t interval = std::chrono::nanoseconds(kSendInterval).count();
  const int64_t first = NowNs();
  for (size_t t = 0; t < kDriverThreads; ++t) {
    drivers.emplace_back([&, t] {
      std::vector<int64_t> nextSend;
      for (size_t i = t; i < clients.size(); i += kDriverThreads) {
        nextSend.push_back(first + interval * static_cast<int64_t>(i) / static_cast<int64_t>(clients.size()));
      }
      while (NowNs() < window.endNs) {
        for (size_t k = 0, i = t; i < clients.size(); ++k, i += kDriverThreads) {
          const int64_t now = NowNs();
          if (now >= nextSend[k]) {
            clients[i]->SendState(now);
            nextSend[k] += interval;
            if (window.Contains(now)) ++tallies[t].sent;
          }
          clients[i]->Receive(window, tallies[t]);
        }
      }
    });
  }
  for (std::thread& driver : drivers) driver.join();
  relayLoop.Stop();

  std::vector<int64_t> latencies;
  uint64_t sent = 0;
  for (const Tally& tally : tallies) {
    latencies.insert(latencies.end(), tally.latenciesNs.begin(), tally.latenciesNs.end());
    sent += tally.sent;
  }
  if (latencies.empty()) return state.SkipWithError("nothing was delivered");
  std::sort(latencies.begin(), latencies.end());
  const double seconds = std::chrono::duration<double>(kMeasure).count();
  const double delivered = static_cast<double>(latencies.size());
  state.counters["clients"] = static_cast<double>(clients.size());
  state.counters["median_us"] = static_cast<double>(latencies[latencies.size() / 2]) / 1e3;
  state.counters["p99_us"] = static_cast<double>(latencies[latencies.size() * 99 / 100]) / 1e3;
  state.counters["delivered_per_s"] = delivered / seconds;
  state.counters["delivery_ratio"] = delivered / (static_cast<double>(sent) * (kRoomSize - 1));
  state.counters["relay_cpu_pct"] = 100.0 * relayLoop.cpuSeconds() / seconds;
  if (relayLoop.cpuSeconds() > 0) state.counters["forwards_per_cpu_s"] = delivered / relayLoop.cpuSeconds();
}

Window NextWindow(Steady::time_point setupDone) {
  const int64_t start = std::chrono::duration_cast<std::chrono::nanoseconds>((setupDone + kWarmup).time_since_epoch()).count();
  return {start, start + std::chrono::nanoseconds(kMeasure).count()};
}

void BM_RelayForwarding(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    relay::RelayConfig config;
    config.port = 0;
    config.maxClients = static_cast<uint32_t>(count + 16);
    config.maxRooms = static_cast<uint32_t>(count / kRoomSize + 16);
    config.messagesPerSecond = 1000;
    config.messageBurst = 2000;
    std::string error;
    auto server = net::CreateEnetServer({"127.0.0.1", 0}, relay::TransportSlotsFor(config), error);
    if (!server) return state.SkipWithError(error.c_str());
    relay::RelayLog quiet([](std::string_view) {});
    relay::Relay relay(config, std::move(server), quiet);
    Window window{INT64_MAX, INT64_MAX};
    auto relayLoop = std::make_unique<LoopThread>([&relay] { relay.Service(1); }, window);

    std::vector<std::unique_ptr<BenchClient>> clients;
    std::vector<RelayClient*> players;
    for (size_t i = 0; i < count; ++i) {
      auto client = std::make_unique<RelayClient>(net::CreateEnetClient(error));
      client->connection.Connect({"127.0.0.1", relay.port()}, config.appId, "p" + std::to_string(i));
      players.push_back(client.get());
      clients.push_back(std::move(client));
    }
    const auto all = [&](net::ConnectionState wanted) {
      return std::all_of(players.begin(), players.end(), [&](RelayClient* p) { return p->connection.state() == wanted; });
    };
    if (!PollUntil(clients, [&] { return all(net::ConnectionState::Connected); })) return state.SkipWithError("connect");
    for (size_t i = 0; i < count; i += kRoomSize) {
      players[i]->connection.Send(net::CreateRoom{"room-" + std::to_string(i), {.maxPlayers = kRoomSize}});
    }
    if (!PollUntil(clients, [&] {
          for (size_t i = 0; i < count; i += kRoomSize) {
            if (!players[i]->connection.inRoom()) return false;
          }
          return true;
        })) {
      return state.SkipWithError("create");
    }
    for (size_t i = 0; i < count; ++i) {
      if (i % kRoomSize != 0) players[i]->connection.Send(net::JoinRoom{"room-" + std::to_string(i - i % kRoomSize)});
    }
    if (!PollUntil(clients, [&] {
          return std::all_of(players.begin(), players.end(), [](RelayClient* p) { return p->connection.inRoom(); });
        })) {
      return state.SkipWithError("join");
    }
    for (RelayClient* player : players) player->viewId = *player->connection.AllocateViewId();

    // Restart the relay loop with the real window so its CPU is timed over the measurement only.
    relayLoop.reset();
    window = NextWindow(Steady::now());
    relayLoop = std::make_unique<LoopThread>([&relay] { relay.Service(1); }, window);
    Measure(clients, window, *relayLoop, state);
  }
}

void BM_BareEnetForwarding(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    std::string error;
    auto server = net::CreateEnetServer({"127.0.0.1", 0}, count + 16, error);
    if (!server) return state.SkipWithError(error.c_str());
    BareRelay bare(std::move(server));
    Window window{INT64_MAX, INT64_MAX};
    auto relayLoop = std::make_unique<LoopThread>([&bare] { bare.Step(1); }, window);

    std::vector<std::unique_ptr<BenchClient>> clients;
    std::vector<RawClient*> raws;
    for (size_t i = 0; i < count; ++i) {
      auto client = std::make_unique<RawClient>(net::CreateEnetClient(error));
      client->relay = client->host->Connect({"127.0.0.1", bare.port()});
      raws.push_back(client.get());
      clients.push_back(std::move(client));
    }
    if (!PollUntil(clients, [&] { return std::all_of(raws.begin(), raws.end(), [](RawClient* r) { return r->connected; }); })) {
      return state.SkipWithError("connect");
    }
    relayLoop.reset();
    window = NextWindow(Steady::now());
    relayLoop = std::make_unique<LoopThread>([&bare] { bare.Step(1); }, window);
    Measure(clients, window, *relayLoop, state);
  }
}

// Takes the place of the network so only the relay's own work is timed.
class NullTransport final : public net::TransportHost {
 public:
  net::PeerId Connect(const net::Endpoint&) override { return net::kNoPeer; }
  bool Send(net::PeerId, net::Channel, std::span<const uint8_t>) override { return true; }
  void SendToMany(std::span<const net::PeerId> peers, net::Channel, std::span<const uint8_t> bytes) override {
    benchmark::DoNotOptimize(peers.data());
    benchmark::DoNotOptimize(bytes.data());
  }
  bool Service(net::TransportEvent&, uint32_t) override { return false; }
  void Flush() override {}
  void Disconnect(net::PeerId) override {}
  void DisconnectNow(net::PeerId) override {}
  uint16_t port() const override { return 0; }
  size_t connectedPeers() const override { return 0; }
};

// What the relay does with one arriving update in a room of four: decode, check the controller and
// sequence, re-encode with the sender stamped, hand one packet to the transport for three peers.
void BM_RoomForwardsStateUpdate(benchmark::State& state) {
  NullTransport transport;
  relay::RelayLog quiet([](std::string_view) {});
  relay::Outbox outbox(transport, quiet);
  relay::Room room("bench", {.maxPlayers = kRoomSize}, {16, 16}, {}, outbox);
  for (net::PeerId peer = 1; peer <= kRoomSize; ++peer) room.Join(peer, "p", 0, peer == 1);
  std::vector<uint8_t> bytes;
  net::Encode(net::StateUpdate{1001, 0, Payload(0)}, bytes);
  uint16_t sequence = 0;
  for (auto _ : state) {
    // A fresh sequence number each time (little-endian, after the type byte and view id), so none is
    // dropped as stale.
    ++sequence;
    bytes[5] = static_cast<uint8_t>(sequence);
    bytes[6] = static_cast<uint8_t>(sequence >> 8);
    net::DecodeResult decoded = net::Decode(bytes);
    room.Handle(1, std::get<net::StateUpdate>(*decoded.message));
  }
  state.counters["bytes_in"] = static_cast<double>(bytes.size());
}

BENCHMARK(BM_RelayForwarding)->Arg(100)->Arg(400)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BareEnetForwarding)->Arg(100)->Arg(400)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomForwardsStateUpdate);

}  // namespace
