// The relay under attack for a long while: 400 honest clients race in rooms of four, round after
// round (car, spawn, a streamed live score, finish, every member's finish heard, leave, next room),
// while 10 hostile clients do what the relay's shares and checks are there for: hoard rooms with the
// longest lifetime, flood the room buffer, claim a track change and a score they have no car for,
// greet with forged names, send oversized packets. The honest clients must all race, all be ranked
// and lose nothing: no refusal, no drop. Not part of the default test run: it lasts five minutes
// (SIDEWAYS_SOAK_SECONDS sets another length). Run:
//
//   build/Release/bench/relay_soak_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/enet_transport.hpp"
#include "server/relay/relay.hpp"

namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kHonest = 400;
constexpr int kRoomSize = 4;
constexpr int kHostile = 10;
// Seats for the hostile members that join rooms (all four of them may pick the same one).
constexpr uint8_t kRoomSeats = kRoomSize + 4;
// This and kRankingTimeout both run from the moment of joining, which leaves 32 s after a player's
// own finish to hear the others.
constexpr auto kRaceLength = 8s;
constexpr auto kStreamInterval = 100ms;
constexpr auto kRankingTimeout = 40s;
// The view that spawn and finish calls are addressed to. Honest and hostile clients use the same
// one, so their calls compete for the same target.
constexpr int32_t kManagerView = 7;
// Key of the room property holding the track: set by the room's creator and attacked by
// ClaimTrackAndScore.
const std::string kTrack = "scene";

std::chrono::seconds SoakLength() {
  const char* seconds = std::getenv("SIDEWAYS_SOAK_SECONDS");
  // Text that atoi cannot read as a number gives 0, and the soak then ends without stepping the
  // clients.
  return std::chrono::seconds(seconds != nullptr ? std::atoi(seconds) : 300);
}

std::unique_ptr<net::ClientConnection> NewConnection() {
  std::string error;
  auto host = net::CreateEnetClient(error);
  if (host == nullptr) throw std::runtime_error(error);
  return std::make_unique<net::ClientConnection>(std::move(host));
}

// Shared by all clients without a lock, as they are all stepped from the benchmark's thread. An
// honest loss is a refused call, a failed request or a disconnection, and lossReasons counts them
// by text.
struct Totals {
  uint64_t racesStarted = 0, racesRanked = 0, racesUnranked = 0, honestLosses = 0;
  uint64_t hostileRefusals = 0, hostileDrops = 0;
  std::map<std::string, uint64_t> lossReasons;
};

// One honest player: seat `seat` of room `room`, round after round.
class Honest {
 public:
  // Index 5, for example, becomes seat 1 of room 1. The 400 players fill 100 rooms at a time.
  Honest(int index, uint16_t port) : index_(index), room_(index / kRoomSize), seat_(index % kRoomSize) {
    connection_ = NewConnection();
    connection_->Connect({"127.0.0.1", port}, "sideways", "honest-" + std::to_string(index));
  }

  // One turn of the player's cycle: take in events, wait to be out of the last room, ask for the
  // next, stream and finish, then leave once ranked or out of time. It does not block, so one
  // thread can step every player.
  void Step(Steady::time_point now, Totals& totals) {
    for (net::ClientEvent& event : connection_->Poll()) Handle(event, now, totals);
    if (connection_->state() != net::ConnectionState::Connected) return;
    // Until the connection reports that the room is left, inRoom() is still true for the old
    // round, and going on would count that round a second time.
    if (leaving_) {
      leaving_ = connection_->inRoom();
      return;
    }
    if (!connection_->inRoom()) {
      // asked_ allows one request at a time. It stays set while the answer is awaited and is
      // cleared by Leave or by a room that is not there yet.
      if (now >= nextTryAt_ && !asked_) Enter();
      return;
    }
    if (!finished_ && now >= nextStreamAt_) {
      nextStreamAt_ = now + kStreamInterval;
      // 25 points every 100 ms comes to about 2000 over the 8 s race.
      points_ += 25;
      connection_->SendState(car_, {points_, 0.0f});
    }
    if (!finished_ && now >= raceEndsAt_) {
      // Set before the call goes out, so the finish is sent once per round and the score stream
      // stops with it.
      finished_ = true;
      connection_->Send(net::CallRemote{kManagerView, "NetworkPlayerFinished", net::RpcTarget::AllBuffered,
                                        {car_, points_, false}});
    }
    // The room has only four honest players, so reaching four includes this player's own finish
    // coming back through the relay. The set holds actors, so a repeated finish does not count
    // twice.
    if (finished_ && finishesHeard_.size() >= static_cast<size_t>(kRoomSize)) {
      ++totals.racesRanked;
      Leave(now);
    } else if (now >= rankBy_) {
      ++totals.racesUnranked;
      Leave(now);
    }
  }

 private:
  // Room 5 in its third round is "soak-5-2". With the round in the name, a new race cannot land in
  // a room that is still emptying.
  std::string RoomName() const { return "soak-" + std::to_string(room_) + "-" + std::to_string(round_); }

  void Enter() {
    asked_ = true;
    // Only seat 0 creates; the other three join by name and may well ask too early, which Handle
    // answers with a retry.
    if (seat_ == 0) {
      net::RoomOptions options;
      options.maxPlayers = kRoomSeats;
      options.properties = {{kTrack, std::string("Harbour")}};
      options.lobbyProperties = {kTrack};
      connection_->Send(net::CreateRoom{RoomName(), options});
    } else {
      connection_->Send(net::JoinRoom{RoomName()});
    }
  }

  void Leave(Steady::time_point now) {
    connection_->Send(net::LeaveRoom{});
    // Each member counts rounds for itself. All four start at 0 and add one per race, which is
    // what keeps them agreeing on the next room's name.
    ++round_;
    asked_ = false;
    leaving_ = true;
    nextTryAt_ = now + 200ms;
  }

  void Lost(Totals& totals, const std::string& why) {
    ++totals.honestLosses;
    ++totals.lossReasons[why];
  }

  void Handle(net::ClientEvent& event, Steady::time_point now, Totals& totals) {
    // Joining starts the round: everything kept per race is reset here, so nothing heard in the
    // last room counts towards this one.
    if (auto* joined = std::get_if<net::RoomJoined>(&event)) {
      ++totals.racesStarted;
      finishesHeard_.clear();
      honestActors_.clear();
      // Takes the members already present; later ones are added by PlayerJoined. Only these
      // actors' finishes count, so a hostile member's claimed finish cannot complete the ranking.
      for (const net::PlayerInfo& player : joined->players)
        if (player.nickname.starts_with("honest-")) honestActors_.insert(player.actor);
      car_ = connection_->AllocateViewId().value_or(0);
      // The car is instantiated before the spawn call and the score stream, both of which refer to
      // its view id.
      connection_->Send(net::Instantiate{{"Player Cars/Coupe", {}, {0, 0, 0, 1}, 0, {}, {car_}}});
      connection_->Send(net::CallRemote{kManagerView, "NetworkPlayerSpawned", net::RpcTarget::AllBuffered, {car_}});
      points_ = 0;
      finished_ = false;
      raceEndsAt_ = now + kRaceLength;
      rankBy_ = now + kRankingTimeout;
    } else if (auto* player = std::get_if<net::PlayerJoined>(&event)) {
      if (player->player.nickname.starts_with("honest-")) honestActors_.insert(player->player.actor);
    } else if (auto* call = std::get_if<net::RemoteCall>(&event)) {
      if (call->method == "NetworkPlayerFinished" && honestActors_.contains(call->sender))
        finishesHeard_.insert(call->sender);
    } else if (auto* refused = std::get_if<net::CallRefused>(&event)) {
      Lost(totals, "call refused: " + std::string(net::ErrorCodeName(refused->code)));
    } else if (auto* failed = std::get_if<net::OperationFailed>(&event)) {
      // The room of this round is not made yet: ask again shortly.
      if (failed->request == net::MessageType::JoinRoom && failed->code == net::ErrorCode::RoomNotFound) {
        // Not a loss: clearing asked_ lets Step send the same join again after 100 ms.
        asked_ = false;
        nextTryAt_ = now + 100ms;
        return;
      }
      Lost(totals, std::string(net::MessageTypeName(failed->request)) + " " + std::string(net::ErrorCodeName(failed->code)) +
                       " " + failed->detail);
    } else if (auto* gone = std::get_if<net::Disconnected>(&event)) {
      // Step returns early for a client that is not connected, so a dropped honest player stays
      // out and is not replaced.
      Lost(totals, "disconnected: " + std::string(net::DisconnectReasonName(gone->reason)));
    }
  }

  int index_, room_, seat_;
  int round_ = 0;
  std::unique_ptr<net::ClientConnection> connection_;
  bool asked_ = false, finished_ = false, leaving_ = false;
  int32_t car_ = 0;
  float points_ = 0;
  std::set<int32_t> honestActors_, finishesHeard_;
  // These start at the clock's epoch, which lies in the past, so the first request goes out as
  // soon as the client is connected.
  Steady::time_point nextTryAt_{}, nextStreamAt_{}, raceEndsAt_{}, rankBy_{};
};

// One hostile client, doing one kind of harm over and over; a dropped one comes back.
class Hostile {
 public:
  // The order matters only in that index % 5 picks a value, so adding a kind means changing that 5
  // as well.
  enum class Harm { HoardRooms, FloodBuffer, ClaimTrackAndScore, ForgeNames, Oversize };

  // Ten clients give two to each kind: indexes 1 and 6 flood, 2 and 7 claim, and these four are
  // the ones that join others' rooms.
  Hostile(int index, uint16_t port) : index_(index), port_(port), harm_(static_cast<Harm>(index % 5)) { Reconnect(); }

  void Step(Steady::time_point now, Totals& totals) {
    for (net::ClientEvent& event : connection_->Poll()) Handle(event, totals);
    // nextTryAt_ spaces out both reconnecting and doing harm. Reconnect moves it 200 ms ahead, so
    // a new connection gets that long before its first attempt.
    if (connection_->state() == net::ConnectionState::Disconnected && now >= nextTryAt_) Reconnect();
    if (connection_->state() != net::ConnectionState::Connected || now < nextTryAt_) return;
    nextTryAt_ = now + 5ms;  // 200 a second, under the relay's rate
    switch (harm_) {
      case Harm::HoardRooms: {
        if (connection_->inRoom()) {
          connection_->Send(net::LeaveRoom{});
        } else {
          net::RoomOptions options;
          // The largest int32 in milliseconds is nearly 25 days. Each room is left on the next
          // turn, so it would stand empty that long if the relay granted the request.
          options.emptyRoomTtlMs = std::numeric_limits<int32_t>::max();
          connection_->Send(net::CreateRoom{"", options});
        }
        nextTryAt_ = now + 100ms;
        return;
      }
      case Harm::FloodBuffer:
        if (!connection_->inRoom()) return JoinAnyRoom(now);
        // The counter makes every method name different, so no call repeats an earlier one.
        connection_->Send(net::CallRemote{kManagerView, "Flood" + std::to_string(sent_++), net::RpcTarget::AllBuffered, {}});
        // sent_ was already raised by the call above. At one call per 5 ms, 600 calls take about 3
        // s, after which the client goes looking for another room.
        if (sent_ % 600 == 0) connection_->Send(net::LeaveRoom{});
        return;
      case Harm::ClaimTrackAndScore:
        if (!connection_->inRoom()) return JoinAnyRoom(now);
        connection_->Send(net::SetRoomProperties{{{kTrack, std::string("Nowhere")}}});
        // 9999 stands where an honest player sends its own car's view id, and this client has not
        // allocated one.
        connection_->Send(net::CallRemote{kManagerView, "NetworkPlayerFinished", net::RpcTarget::AllBuffered,
                                          {int32_t{9999}, 99999.0f, true}});
        connection_->Send(net::LeaveRoom{});
        nextTryAt_ = now + 500ms;
        return;
      case Harm::ForgeNames:
        // U+202E is Unicode's right-to-left override: text after it is displayed reversed, so a
        // name can read as something other than what it holds.
        connection_->Send(net::CreateRoom{"Room\u202Eexe.", {}});
        nextTryAt_ = now + 200ms;
        return;
      case Harm::Oversize: {
        std::string error;
        auto raw = net::CreateEnetClient(error);
        // The game's own client would refuse this; a hand-made one sends it.
        const std::vector<uint8_t> huge(200 * 1024, 0x19);
        connection_->Disconnect();
        oversized_.push_back(std::move(raw));
        const net::PeerId relay = oversized_.back()->Connect({"127.0.0.1", port_});
        // Goes in at the same index as the host just added to oversized_. The bytes wait here
        // because nothing can be sent until StepRaw sees the connection made.
        pendingHuge_.push_back({relay, huge});
        nextTryAt_ = now + 500ms;
        return;
      }
    }
  }

  // Drives the hand-made hosts, which have no ClientConnection to poll them. It is called on every
  // pass, separately from Step, because Step returns early between attempts.
  void StepRaw(Totals& totals) {
    for (size_t i = 0; i < oversized_.size(); ++i) {
      net::TransportEvent event;
      while (oversized_[i]->Service(event, 0)) {
        if (event.kind == net::TransportEvent::Kind::Connected) {
          std::vector<uint8_t> hello;
          net::Encode(net::Hello{net::kProtocolVersion, "sideways", "raw"}, hello);
          // The greeting goes first on the same reliable channel, which keeps order, so the
          // oversized packet comes from a client that has already said hello.
          oversized_[i]->Send(pendingHuge_[i].relay, net::Channel::Reliable, hello);
          oversized_[i]->Send(pendingHuge_[i].relay, net::Channel::Reliable, pendingHuge_[i].bytes);
        }
        if (event.kind == net::TransportEvent::Kind::Disconnected) {
          ++totals.hostileDrops;
          // Only marked here. Erasing now would shift the indexes while the loop is still using
          // them.
          pendingHuge_[i].done = true;
        }
      }
    }
    // Runs backwards so that erasing entry i moves only entries already looked at. Both vectors
    // lose the same index and stay matched.
    for (size_t i = oversized_.size(); i-- > 0;) {
      if (!pendingHuge_[i].done) continue;
      oversized_.erase(oversized_.begin() + static_cast<std::ptrdiff_t>(i));
      pendingHuge_.erase(pendingHuge_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

 private:
  struct Huge {
    net::PeerId relay;
    std::vector<uint8_t> bytes;
    bool done = false;
  };

  void Reconnect() {
    connection_ = NewConnection();
    // forged_ rises only for ForgeNames, as && stops early for the others. Its connections
    // alternate: the first has the forged name, the second the plain one, so room names get tried
    // as well as greetings.
    const std::string nickname = harm_ == Harm::ForgeNames && forged_++ % 2 == 0 ? "\u202Eliveд" : "hostile-" + std::to_string(index_);
    connection_->Connect({"127.0.0.1", port_}, "sideways", nickname);
    nextTryAt_ = Steady::now() + 200ms;
  }

  void JoinAnyRoom(Steady::time_point now) {
    // If no room can be joined, the failure is counted as a refusal and the client asks again
    // after the pause.
    connection_->Send(net::JoinRandomRoom{});
    nextTryAt_ = now + 300ms;
  }

  void Handle(net::ClientEvent& event, Totals& totals) {
    if (std::holds_alternative<net::CallRefused>(event) || std::holds_alternative<net::OperationFailed>(event))
      ++totals.hostileRefusals;
    if (std::holds_alternative<net::Disconnected>(event)) ++totals.hostileDrops;
  }

  int index_;
  uint16_t port_;
  Harm harm_;
  int forged_ = 0;
  uint64_t sent_ = 0;
  std::unique_ptr<net::ClientConnection> connection_;
  std::vector<std::unique_ptr<net::TransportHost>> oversized_;
  // Entry i belongs to oversized_[i]; the two are always added to and erased from together.
  std::vector<Huge> pendingHuge_;
  Steady::time_point nextTryAt_{};
};

void BM_RelaySoak(benchmark::State& state) {
  relay::RelayConfig config;
  // Port 0 lets the system choose a free one; the clients are given the number read back from the
  // relay.
  config.port = 0;
  // Everyone here comes from the loopback address; on the internet each player has their own.
  config.maxRoomsPerAddress = config.maxRooms;
  relay::RelayLog log([](std::string_view) {});
  std::string error;
  auto transport = net::CreateEnetServer({"127.0.0.1", 0}, relay::TransportSlotsFor(config), error);
  if (transport == nullptr) return state.SkipWithError(error.c_str());
  relay::Relay relay(config, std::move(transport), log);
  const uint16_t port = relay.port();
  std::atomic<bool> stop = false;
  // From here until the join, only this thread touches the relay. The port was read beforehand,
  // and the clients reach it through the network alone.
  std::thread relayThread([&] {
    while (!stop) relay.Service(1);
  });

  Totals totals;
  for (auto _ : state) {
    std::vector<std::unique_ptr<Honest>> honest;
    std::vector<std::unique_ptr<Hostile>> hostile;
    for (int i = 0; i < kHonest; ++i) honest.push_back(std::make_unique<Honest>(i, port));
    for (int i = 0; i < kHostile; ++i) hostile.push_back(std::make_unique<Hostile>(i, port));
    const auto end = Steady::now() + SoakLength();
    while (Steady::now() < end) {
      // One reading of the clock serves the whole pass, so all clients judge their deadlines by
      // the same moment.
      const auto now = Steady::now();
      for (auto& player : honest) player->Step(now, totals);
      for (auto& bad : hostile) {
        bad->Step(now, totals);
        bad->StepRaw(totals);
      }
      // Yields the processor between passes; the shortest interval a client works to is 5 ms.
      std::this_thread::sleep_for(1ms);
    }
  }
  // The flag must be set before the join, or the loop would not end. The join in turn must come
  // before the relay is destroyed at the end of the function.
  stop = true;
  relayThread.join();

  state.counters["races_started"] = static_cast<double>(totals.racesStarted);
  state.counters["races_ranked"] = static_cast<double>(totals.racesRanked);
  state.counters["races_unranked"] = static_cast<double>(totals.racesUnranked);
  state.counters["honest_losses"] = static_cast<double>(totals.honestLosses);
  state.counters["hostile_refusals"] = static_cast<double>(totals.hostileRefusals);
  state.counters["hostile_drops"] = static_cast<double>(totals.hostileDrops);
  // Counters hold only numbers, so the reasons go to stderr, one for each distinct text with its
  // count.
  for (const auto& [why, count] : totals.lossReasons) std::fprintf(stderr, "honest loss: %s x%llu\n", why.c_str(), static_cast<unsigned long long>(count));
  // One loss or one unranked race is enough to report the run as an error. Hostile refusals and
  // drops are expected and do not count against it.
  if (totals.honestLosses > 0 || totals.racesUnranked > 0) state.SkipWithError("honest clients lost something");
}
// One iteration, because the soak's length is set by the clock and a second would only repeat the
// whole of it.
BENCHMARK(BM_RelaySoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
