// Relay forwarding on loopback: clients in rooms of four, each streaming a ~40-byte state update at
// 20 Hz. Measures one-way latency (sender to each other player, through the relay), deliveries per
// second and the relay thread's CPU, for our relay and, in the same run, for a bare ENet loop that
// forwards raw packets to the same rooms without decoding anything. Both listen through the same
// server transport: one ENet host up to 4,095 peers, at 6,000 clients two on the one port. A last
// benchmark times the relay's own work per update, with the network taken out.
//
// The forwarding loop (relay or bare) runs pinned to one core, the same one in every case, and the
// clients' driver threads on the other cores: `--forwarder_cpu=N` picks it (the last core this
// process may use by default). Compare the relay with the bare loop of the same run, as ratios; a
// shared machine's load moves both alike. A case that cannot set up fails the run (exit status 1)
// with the reason, and a case whose own clients fell behind says so in its label.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <sys/epoll.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/enet_transport.hpp"
#include "server/relay/relay.hpp"

namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t kRoomSize = 4;
constexpr size_t kClientsPerDriver = 250;
constexpr size_t kMinDrivers = 4;
constexpr auto kSendInterval = 50ms;
constexpr auto kWarmup = 1s;
constexpr auto kMeasure = 3s;
constexpr auto kSetupLimit = 60s;
// A driver's time reading what woke it, or its lateness in sending, beyond this is the bench's own
// delay showing in the latency figures, not the forwarder's.
constexpr int64_t kClientLagLimitNs = 500'000;

// Set by any case that failed, so the run's exit status says so.
std::atomic<bool> anyCaseFailed{false};

void Fail(benchmark::State& state, const std::string& reason) {
  anyCaseFailed = true;
  std::fprintf(stderr, "relay_bench: case failed: %s\n", reason.c_str());
  state.SkipWithError(reason.c_str());
}

// Where the forwarding loop runs, and where the clients run: every other core this process may use.
struct Cores {
  int forwarder = -1;
  cpu_set_t clients{};
  size_t clientCount = 0;
};
Cores cores;

std::optional<std::string> ChooseCores(std::optional<int> forwarder) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::string("cannot read this process's cores");
  if (CPU_COUNT(&allowed) < 2) return std::string("needs at least two cores: one for the forwarder, one for clients");
  if (!forwarder) {
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) forwarder = cpu;
  }
  if (*forwarder < 0 || *forwarder >= CPU_SETSIZE || !CPU_ISSET(*forwarder, &allowed)) {
    return "--forwarder_cpu=" + std::to_string(*forwarder) + " is not a core this process may use";
  }
  cores.forwarder = *forwarder;
  cores.clients = allowed;
  CPU_CLR(*forwarder, &cores.clients);
  cores.clientCount = static_cast<size_t>(CPU_COUNT(&cores.clients));
  return std::nullopt;
}

void PinThisThread(const cpu_set_t& set) { pthread_setaffinity_np(pthread_self(), sizeof set, &set); }
void PinThisThread(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  PinThisThread(set);
}

size_t DriverCount(size_t clients) {
  return std::clamp(clients / kClientsPerDriver, kMinDrivers, std::max<size_t>(cores.clientCount, 1));
}

int64_t Percentile(std::vector<int64_t>& values, size_t percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) * percent / 100];
}

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count(); }

// The clock counts only the calling thread's CPU time, so this must run on the thread being
// measured; LoopThread calls it from inside its own loop.
double ThreadCpuSeconds() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

// Send time in two int32 halves, then four floats: 39 bytes as a StateUpdate.
net::ValueList Payload(int64_t sentNs) {
  return {static_cast<int32_t>(sentNs >> 32), static_cast<int32_t>(sentNs & 0xFFFFFFFF), 1.0f, 2.0f, 3.0f, 4.0f};
}
// The low half goes through uint32_t so that it is not sign-extended. If the low 32 bits are
// 0xFFFFFFFF they travel as -1; widened directly, that would be 64 one bits and the OR would wipe
// out the high half.
int64_t SentNs(const net::ValueList& values) {
  const auto high = static_cast<int64_t>(std::get<int32_t>(values[0]));
  const auto low = static_cast<uint32_t>(std::get<int32_t>(values[1]));
  return (high << 32) | low;
}

// Half-open span in NowNs() time. The default {0, 0} contains nothing, which PollUntil uses to
// discard arrivals during setup.
struct Window {
  int64_t startNs = 0;
  int64_t endNs = 0;
  bool Contains(int64_t ns) const { return ns >= startNs && ns < endNs; }
};

struct Tally {
  std::vector<int64_t> latenciesNs;
  uint64_t sent = 0;
  // How late each send left against its schedule, and how long each read of what woke a driver took.
  std::vector<int64_t> sendLateNs;
  std::vector<int64_t> readNs;
};

class BenchClient {
 public:
  explicit BenchClient(int readSocket) : socket(readSocket) {}
  virtual ~BenchClient() = default;
  virtual void SendState(int64_t nowNs) = 0;
  virtual void Receive(const Window& window, Tally& tally) = 0;
  // Why the connection ended; empty while it lasts.
  std::string lost;
  // What the client's transport reads, so a driver reads a client only when something came.
  int socket = -1;
};

class RelayClient final : public BenchClient {
 public:
  explicit RelayClient(std::unique_ptr<net::TransportHost> host)
      : BenchClient(net::EnetClientSocket(*host)), connection(std::move(host)) {}
  void SendState(int64_t nowNs) override {
    connection.SendState(viewId, Payload(nowNs));
    connection.Flush();
  }
  void Receive(const Window& window, Tally& tally) override {
    for (const net::ClientEvent& event : connection.Poll()) {
      if (const auto* gone = std::get_if<net::Disconnected>(&event)) {
        lost = std::string(net::DisconnectReasonName(gone->reason)) + " '" + gone->detail + "'";
      }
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
  explicit RawClient(std::unique_ptr<net::TransportHost> transport)
      : BenchClient(net::EnetClientSocket(*transport)), host(std::move(transport)) {}
  void SendState(int64_t nowNs) override {
    net::Encode(net::StateUpdate{viewId, ++sequence, Payload(nowNs)}, scratch);
    host->Send(relay, net::Channel::Stream, scratch);
    host->Flush();
  }
  void Receive(const Window& window, Tally& tally) override {
    while (host->Service(event, 0)) {
      if (event.kind == net::TransportEvent::Kind::Connected) connected = true;
      if (event.kind == net::TransportEvent::Kind::Disconnected) lost = "the bare loop disconnected it";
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

constexpr size_t kMaxEventsPerPass = 4096;

// The comparison loop: rooms are every four consecutive connections; packets go to the room's other
// peers as they came.
class BareRelay {
 public:
  explicit BareRelay(std::unique_ptr<net::TransportHost> host) : host_(std::move(host)) {}
  // Like the relay's pass, bounded, so a steady stream still ends each pass with a flush.
  void Step(uint32_t waitMs) {
    uint32_t wait = waitMs;
    for (size_t handled = 0; handled < kMaxEventsPerPass && host_->Service(event_, wait); ++handled) {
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

// Runs `step` on its own thread, pinned to the forwarder's core, until stopped, timing its CPU over
// the window.
class LoopThread {
 public:
  LoopThread(std::function<void()> step, Window window)
      : thread_([this, step = std::move(step), window] {
          PinThisThread(cores.forwarder);
          pthread_setname_np(pthread_self(), "forwarder");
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
  // Must stay the last member: the thread starts in the initializer list and uses stop_ and
  // cpuSeconds_ at once, so both have to be initialized before it.
  std::thread thread_;
};

bool PollUntil(std::span<const std::unique_ptr<BenchClient>> clients, const std::function<bool()>& done) {
  Tally ignored;
  const auto deadline = Steady::now() + kSetupLimit;
  while (!done() && Steady::now() < deadline) {
    for (const auto& client : clients) client->Receive({}, ignored);
  }
  return done();
}

// Clients start connecting a wave at a time, as players arrive, not all in one instant: a storm of
// thousands of handshakes from one process measures the kernel's socket buffers, not forwarding.
constexpr size_t kConnectWave = 250;

bool ConnectInWaves(const std::vector<std::unique_ptr<BenchClient>>& clients,
                    const std::function<void(size_t)>& connect, const std::function<bool(size_t)>& connected) {
  for (size_t start = 0; start < clients.size(); start += kConnectWave) {
    const size_t end = std::min(start + kConnectWave, clients.size());
    for (size_t i = start; i < end; ++i) connect(i);
    const bool wave = PollUntil(std::span(clients).first(end), [&] {
      for (size_t i = start; i < end; ++i)
        if (!connected(i)) return false;
      return true;
    });
    if (!wave) return false;
  }
  return true;
}

// Why a setup step did not finish: how many clients got there, and the first lost connection's reason.
std::string SetupFailure(std::string_view step, const std::vector<std::unique_ptr<BenchClient>>& clients,
                         size_t done) {
  std::string reason = std::string(step) + ": " + std::to_string(done) + " of " + std::to_string(clients.size()) +
                       " clients within " + std::to_string(std::chrono::seconds(kSetupLimit).count()) + " s";
  const auto lost = std::find_if(clients.begin(), clients.end(), [](const auto& c) { return !c->lost.empty(); });
  if (lost != clients.end()) reason += "; a client was disconnected: " + (*lost)->lost;
  return reason;
}

// Every client streams on its own schedule, staggered so the sends spread over the interval; driver
// threads (one per kClientsPerDriver clients, on the clients' cores) share the clients. A driver
// asks which of its clients' sockets have something and reads only those, so a delivery waits for
// the few read before it, not for a pass over hundreds of idle sockets; every client is also
// serviced every kHousekeeping, for its transport's own timers. A driver that found nothing for
// kSpin sleeps until its next send, or until something comes: a driver always asleep would have the
// forwarder pay for waking it on nearly every datagram, and one never asleep would have the
// machine's other work preempt it mid-read.
constexpr auto kSpin = 200us;
constexpr auto kHousekeeping = 10ms;

void Drive(std::span<const std::unique_ptr<BenchClient>> clients, size_t first, size_t stride, int64_t startNs,
           const Window& window, Tally& tally) {
  PinThisThread(cores.clients);
  const int64_t interval = std::chrono::nanoseconds(kSendInterval).count();
  const int epoll = epoll_create1(EPOLL_CLOEXEC);
  std::vector<BenchClient*> mine;
  std::vector<int64_t> nextSend;
  for (size_t i = first; i < clients.size(); i += stride) {
    epoll_event watch{EPOLLIN, {.u64 = mine.size()}};
    epoll_ctl(epoll, EPOLL_CTL_ADD, clients[i]->socket, &watch);
    mine.push_back(clients[i].get());
    nextSend.push_back(startNs + interval * static_cast<int64_t>(i) / static_cast<int64_t>(clients.size()));
  }
  std::vector<epoll_event> ready(mine.size());
  const int64_t housekeeping = std::chrono::nanoseconds(kHousekeeping).count();
  int64_t housekeepingDue = startNs;
  const int64_t spin = std::chrono::nanoseconds(kSpin).count();
  int64_t lastFound = startNs;
  for (int64_t now = NowNs(); now < window.endNs; now = NowNs()) {
    for (size_t k = 0; k < mine.size(); ++k) {
      if (now >= nextSend[k]) {
        mine[k]->SendState(now);
        if (window.Contains(now)) {
          ++tally.sent;
          tally.sendLateNs.push_back(now - nextSend[k]);
        }
        nextSend[k] += interval;
      }
    }
    if (now >= housekeepingDue) {
      for (BenchClient* client : mine) client->Receive(window, tally);
      housekeepingDue += housekeeping;
    }
    int64_t sleepNs = 0;
    if (now - lastFound > spin) {
      const int64_t wake = std::min(housekeepingDue, *std::min_element(nextSend.begin(), nextSend.end()));
      sleepNs = std::max<int64_t>(0, wake - now);
    }
    const timespec timeout{sleepNs / 1'000'000'000, sleepNs % 1'000'000'000};
    const int count = epoll_pwait2(epoll, ready.data(), static_cast<int>(ready.size()), &timeout, nullptr);
    if (count <= 0) continue;
    const int64_t found = NowNs();
    lastFound = found;
    for (int r = 0; r < count; ++r) mine[ready[static_cast<size_t>(r)].data.u64]->Receive(window, tally);
    if (window.Contains(found)) tally.readNs.push_back(NowNs() - found);
  }
  close(epoll);
}

void Measure(std::vector<std::unique_ptr<BenchClient>>& clients, const Window& window, LoopThread& relayLoop,
             benchmark::State& state) {
  const size_t driverCount = DriverCount(clients.size());
  std::vector<Tally> tallies(driverCount);
  std::vector<std::thread> drivers;
  const int64_t first = NowNs();
  for (size_t t = 0; t < driverCount; ++t)
    drivers.emplace_back([&, t] { Drive(clients, t, driverCount, first, window, tallies[t]); });
  for (std::thread& driver : drivers) driver.join();
  relayLoop.Stop();

  Tally all;
  for (Tally& tally : tallies) {
    all.latenciesNs.insert(all.latenciesNs.end(), tally.latenciesNs.begin(), tally.latenciesNs.end());
    all.sendLateNs.insert(all.sendLateNs.end(), tally.sendLateNs.begin(), tally.sendLateNs.end());
    all.readNs.insert(all.readNs.end(), tally.readNs.begin(), tally.readNs.end());
    all.sent += tally.sent;
  }
  if (all.latenciesNs.empty()) return Fail(state, "nothing was delivered");
  const double seconds = std::chrono::duration<double>(kMeasure).count();
  const double delivered = static_cast<double>(all.latenciesNs.size());
  state.counters["clients"] = static_cast<double>(clients.size());
  state.counters["median_us"] = static_cast<double>(Percentile(all.latenciesNs, 50)) / 1e3;
  state.counters["p99_us"] = static_cast<double>(Percentile(all.latenciesNs, 99)) / 1e3;
  state.counters["delivered_per_s"] = delivered / seconds;
  state.counters["delivery_ratio"] = delivered / (static_cast<double>(all.sent) * (kRoomSize - 1));
  state.counters["relay_cpu_pct"] = 100.0 * relayLoop.cpuSeconds() / seconds;
  if (relayLoop.cpuSeconds() > 0) state.counters["forwards_per_cpu_s"] = delivered / relayLoop.cpuSeconds();
  // The bench's own share of the latency: a delivery waits while its driver reads the others that
  // came with it.
  const int64_t readP99 = Percentile(all.readNs, 99);
  const int64_t lateP99 = Percentile(all.sendLateNs, 99);
  state.counters["drivers"] = static_cast<double>(driverCount);
  state.counters["client_read_p99_us"] = static_cast<double>(readP99) / 1e3;
  state.counters["send_late_p99_us"] = static_cast<double>(lateP99) / 1e3;
  if (readP99 > kClientLagLimitNs || lateP99 > kClientLagLimitNs) {
    const std::string behind = "clients behind: p99 read " + std::to_string(readP99 / 1000) + " us, p99 send late " +
                               std::to_string(lateP99 / 1000) + " us; latency includes the bench's own delay";
    std::fprintf(stderr, "relay_bench: %s (%zu clients)\n", behind.c_str(), clients.size());
    state.SetLabel(behind);
  }
}

// Setup finished at 10 s on the steady clock gives a window from 11 s to 14 s, in the same
// nanoseconds that NowNs() returns.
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
    // Every client connects from 127.0.0.1 at once, and one in four makes a room.
    config.maxUngreetedPerAddress = static_cast<uint32_t>(count);
    config.maxRoomsPerAddress = static_cast<uint32_t>(count / kRoomSize + 1);
    config.helloTimeoutMs = static_cast<uint32_t>(std::chrono::milliseconds(kSetupLimit).count());
    std::string error;
    auto server = net::CreateEnetServer({"127.0.0.1", 0}, relay::TransportSlotsFor(config), error);
    if (!server) return Fail(state, "relay: " + error);
    relay::RelayLog quiet([](std::string_view) {});
    relay::Relay relay(config, std::move(server), quiet);
    Window window{INT64_MAX, INT64_MAX};
    auto relayLoop = std::make_unique<LoopThread>([&relay] { relay.Service(1); }, window);

    std::vector<std::unique_ptr<BenchClient>> clients;
    std::vector<RelayClient*> players;
    for (size_t i = 0; i < count; ++i) {
      auto client = std::make_unique<RelayClient>(net::CreateEnetClient(error));
      players.push_back(client.get());
      clients.push_back(std::move(client));
    }
    const auto countIf = [&](auto&& done) { return static_cast<size_t>(std::count_if(players.begin(), players.end(), done)); };
    const auto isConnected = [&](size_t i) { return players[i]->connection.state() == net::ConnectionState::Connected; };
    if (!ConnectInWaves(
            clients,
            [&](size_t i) { players[i]->connection.Connect({"127.0.0.1", relay.port()}, config.appId, "p" + std::to_string(i)); },
            isConnected)) {
      return Fail(state, SetupFailure("connect", clients, countIf([](RelayClient* p) {
                                        return p->connection.state() == net::ConnectionState::Connected;
                                      })));
    }
    for (size_t i = 0; i < count; i += kRoomSize) {
      players[i]->connection.Send(net::CreateRoom{"room-" + std::to_string(i), {.maxPlayers = kRoomSize}});
    }
    if (!PollUntil(clients, [&] {
          for (size_t i = 0; i < count; i += kRoomSize) {
            if (!players[i]->connection.inRoom()) return false;
          }
          return true;
        })) {
      return Fail(state, SetupFailure("create", clients, countIf([](RelayClient* p) { return p->connection.inRoom(); })));
    }
    for (size_t i = 0; i < count; ++i) {
      if (i % kRoomSize != 0) players[i]->connection.Send(net::JoinRoom{"room-" + std::to_string(i - i % kRoomSize)});
    }
    if (!PollUntil(clients, [&] {
          return std::all_of(players.begin(), players.end(), [](RelayClient* p) { return p->connection.inRoom(); });
        })) {
      return Fail(state, SetupFailure("join", clients, countIf([](RelayClient* p) { return p->connection.inRoom(); })));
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
    if (!server) return Fail(state, "bare loop: " + error);
    BareRelay bare(std::move(server));
    Window window{INT64_MAX, INT64_MAX};
    auto relayLoop = std::make_unique<LoopThread>([&bare] { bare.Step(1); }, window);

    std::vector<std::unique_ptr<BenchClient>> clients;
    std::vector<RawClient*> raws;
    for (size_t i = 0; i < count; ++i) {
      auto client = std::make_unique<RawClient>(net::CreateEnetClient(error));
      raws.push_back(client.get());
      clients.push_back(std::move(client));
    }
    if (!ConnectInWaves(
            clients, [&](size_t i) { raws[i]->relay = raws[i]->host->Connect({"127.0.0.1", bare.port()}); },
            [&](size_t i) { return raws[i]->connected; })) {
      const auto connected = std::count_if(raws.begin(), raws.end(), [](RawClient* r) { return r->connected; });
      return Fail(state, SetupFailure("connect", clients, static_cast<size_t>(connected)));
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
    // The packet goes nowhere, so these calls keep the compiler from treating the work that
    // produced it as unused.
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

// Each count runs the relay, then at once the bare loop, so the two meet the same load.
void RegisterForwarding() {
  for (const int64_t clients : {1000, 2000, 4000, 6000}) {
    for (benchmark::internal::Benchmark* bench : {benchmark::RegisterBenchmark("BM_RelayForwarding", BM_RelayForwarding),
                                                  benchmark::RegisterBenchmark("BM_BareEnetForwarding", BM_BareEnetForwarding)}) {
      bench->Arg(clients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
    }
  }
}
BENCHMARK(BM_RoomForwardsStateUpdate);

// Takes --forwarder_cpu=N off the command line, leaving the rest to Google Benchmark.
std::optional<std::string> ReadForwarderCpu(int& argc, char** argv, std::optional<int>& cpu) {
  constexpr std::string_view kFlag = "--forwarder_cpu=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with(kFlag)) {
      argv[kept++] = argv[i];
      continue;
    }
    char* end = nullptr;
    const long value = std::strtol(argv[i] + kFlag.size(), &end, 10);
    if (end == argv[i] + kFlag.size() || *end != '\0' || value < 0 || value >= CPU_SETSIZE) {
      return "--forwarder_cpu must be a core number, not '" + std::string(arg.substr(kFlag.size())) + "'";
    }
    cpu = static_cast<int>(value);
  }
  argc = kept;
  argv[argc] = nullptr;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<int> forwarderCpu;
  std::optional<std::string> error = ReadForwarderCpu(argc, argv, forwarderCpu);
  if (!error) error = ChooseCores(forwarderCpu);
  if (error) {
    std::fprintf(stderr, "relay_bench: %s\n", error->c_str());
    return 2;
  }
  RegisterForwarding();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  std::fprintf(stderr, "relay_bench: forwarder on core %d, clients on %zu other cores\n", cores.forwarder,
               cores.clientCount);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return anyCaseFailed ? 1 : 0;
}
