/*
 * Runs a relay, several engine clients and bare protocol connections in one process, all moved by
 * one frame loop, so a test decides when messages travel. The constructor starts the relay and
 * gives the engine its client transports; clients added afterwards connect to the port the relay
 * reports. Each engine client writes its callbacks as fixed text lines into a log of its own,
 * which tests compare word for word. StepFrames moves everything forward, and StepUntil repeats it
 * until a condition holds or the frames run out.
 */
#include "platform/network/client/testbed_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>


namespace network::testing {
namespace {

// Single values print as themselves and an empty one as "none". Arrays print only their length, so
// one with three elements reads "[3]" and its contents do not show in a log line.
std::string DescribeValue(const Value& value) {
  std::ostringstream out;
  std::visit(
      [&out](const auto& held) {
        using H = std::decay_t<decltype(held)>;
        // The choice has to be made at compile time: the visitor is instantiated for each held
        // type, and the last branch calls size(), which a number or monostate does not have.
        if constexpr (std::is_same_v<H, std::monostate>) {
          out << "none";
        } else if constexpr (std::is_same_v<H, bool>) {
          out << (held ? "true" : "false");
        } else if constexpr (std::is_same_v<H, int32_t> || std::is_same_v<H, float> ||
                             std::is_same_v<H, std::string>) {
          out << held;
        } else {
          out << "[" << held.size() << "]";
        }
      },
      value);
  return out.str();
}

}  // namespace

// Entries follow the table's own order, joined by commas without spaces, as in
// "laps=3,scene=Harbour". An empty table gives an empty string.
std::string Describe(const PropertyTable& table) {
  std::string text;
  for (const auto& [key, value] : table) text += (text.empty() ? "" : ",") + key + "=" + DescribeValue(value);
  return text;
}

// --- CallbackLog --------------------------------------------------------------------------------

void CallbackLog::OnConnectedToMaster() { lines.push_back("ConnectedToMaster"); }
void CallbackLog::OnDisconnected(DisconnectCause cause) {
  lines.push_back("Disconnected " + std::string(DisconnectCauseName(cause)));
}
void CallbackLog::OnJoinedLobby() { lines.push_back("JoinedLobby"); }
void CallbackLog::OnLeftLobby() { lines.push_back("LeftLobby"); }
// One update may carry several rooms, and each becomes its own line. A closed room with two of
// four seats taken reads "RoomList early 2/4 closed scene=Harbour"; a removed one carries only its
// name, since its other fields no longer matter.
void CallbackLog::OnRoomListUpdate(const std::vector<RoomInfo>& changed) {
  for (const RoomInfo& room : changed) {
    std::string line = "RoomList " + room.name;
    if (room.removed) {
      line += " removed";
    } else {
      line += " " + std::to_string(room.playerCount) + "/" + std::to_string(room.maxPlayers);
      if (!room.isOpen) line += " closed";
      if (!room.customProperties.empty()) line += " " + Describe(room.customProperties);
    }
    lines.push_back(line);
  }
}
void CallbackLog::OnCreatedRoom() { lines.push_back("CreatedRoom"); }
// The failure callbacks log the name of the code and drop the message, so tests do not depend on
// its wording.
void CallbackLog::OnCreateRoomFailed(ErrorCode code, std::string_view) {
  lines.push_back("CreateRoomFailed " + std::string(net::ErrorCodeName(code)));
}
void CallbackLog::OnJoinedRoom() { lines.push_back("JoinedRoom"); }
void CallbackLog::OnJoinRoomFailed(ErrorCode code, std::string_view) {
  lines.push_back("JoinRoomFailed " + std::string(net::ErrorCodeName(code)));
}
void CallbackLog::OnJoinRandomFailed(ErrorCode code, std::string_view) {
  lines.push_back("JoinRandomFailed " + std::string(net::ErrorCodeName(code)));
}
void CallbackLog::OnLeftRoom() { lines.push_back("LeftRoom"); }
void CallbackLog::OnPlayerEnteredRoom(const Player& player) {
  lines.push_back("PlayerEntered " + std::to_string(player.actorNumber) + " " + player.nickname);
}
// The suffix separates a player who is kept as inactive from one who is gone for good.
void CallbackLog::OnPlayerLeftRoom(const Player& player) {
  lines.push_back("PlayerLeft " + std::to_string(player.actorNumber) +
                  (player.isInactive ? " inactive" : ""));
}
void CallbackLog::OnRoomPropertiesUpdate(const PropertyTable& changed) {
  lines.push_back("RoomProps " + Describe(changed));
}
void CallbackLog::OnPlayerPropertiesUpdate(const Player& player, const PropertyTable& changed) {
  lines.push_back("PlayerProps " + std::to_string(player.actorNumber) + " " + Describe(changed));
}
void CallbackLog::OnHostChanged(const Player& newHost) {
  lines.push_back("HostChanged " + std::to_string(newHost.actorNumber));
}
void CallbackLog::OnOwnershipRequest(NetworkView& view, const Player& requester) {
  lines.push_back("OwnershipRequest " + std::to_string(view.viewId()) + " " +
                  std::to_string(requester.actorNumber));
  // The request is logged before ownership is handed over, so its line stands ahead of anything
  // the transfer causes.
  if (grantOwnership) view.TransferOwnership(requester.actorNumber);
}
// The new owner is read from the view, which must already have changed when this callback runs.
// View 1001 going from actor 1 to actor 2 reads "OwnershipTransferred 1001 1->2".
void CallbackLog::OnOwnershipTransferred(NetworkView& view, int32_t previousOwner) {
  lines.push_back("OwnershipTransferred " + std::to_string(view.viewId()) + " " +
                  std::to_string(previousOwner) + "->" + std::to_string(view.ownerActorNumber()));
}

bool CallbackLog::Has(std::string_view line) const { return Count(line) > 0; }

// Lines must match in full; use Starting when only the beginning is known.
size_t CallbackLog::Count(std::string_view line) const {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> CallbackLog::Starting(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) found.push_back(line);
  }
  return found;
}

// --- Testbed ------------------------------------------------------------------------------------

relay::RelayConfig RelayConfigForTests() {
  relay::RelayConfig config;
  config.port = 0;
  return config;
}

// The relay's log lines are collected in relayLines_ through a lambda that holds this, so a
// Testbed must stay where it was built.
Testbed::Testbed(relay::RelayConfig config)
    : relayLog_([this](std::string_view line) { relayLines_.emplace_back(line); }) {
  std::string error;
  // The slots are worked out from config here, before config is moved into the relay below. Port 0
  // leaves the number to the transport, which is why Settings asks the relay for it.
  auto transport = network_.CreateServer({"127.0.0.1", 0}, relay::TransportSlotsFor(config), error);
  // A constructor cannot use ASSERT, which returns from a void function, so a failed start is
  // thrown.
  if (transport == nullptr) throw std::runtime_error(error);
  relay_ = std::make_unique<relay::Relay>(std::move(config), std::move(transport), relayLog_);
  // Has to happen before any client connects, as this is where the clients get the transports that
  // reach this relay.
  engine_.Get<NetworkModule>().SetTransports(network_.clients());
}

Testbed::~Testbed() = default;

NetworkSettings Testbed::Settings() const {
  NetworkSettings settings;
  settings.port = relay_->port();
  return settings;
}

// The first peer takes the client the module already has, and later ones add their own, so several
// players share one engine. The peer is not connected yet.
Peer& Testbed::AddIdlePeer(const std::string& nickname) {
  NetworkModule& module = engine_.Get<NetworkModule>();
  NetworkClient& client = peers_.empty() ? module.client() : module.AddClient();
  engine::GameObject& holder = engine_.CreateObject("Callbacks of " + nickname);
  engine_.KeepAlive(holder);
  CallbackLog& log = holder.AddComponent<CallbackLog>();
  client.AddCallbackTarget(log);
  client.SetNickname(nickname);
  // Peers are held by pointer so that the references handed out stay valid when the vector grows.
  peers_.push_back(std::make_unique<Peer>(Peer{client, log}));
  return *peers_.back();
}

Peer& Testbed::AddPeer(const std::string& nickname) {
  Peer& peer = AddIdlePeer(nickname);
  // EXPECT is used because the function returns a reference, which rules out ASSERT; a failure is
  // recorded and the peer is returned all the same.
  EXPECT_TRUE(peer.client.Connect(Settings()));
  EXPECT_TRUE(StepUntil([&] { return peer.log.Has("ConnectedToMaster") || peer.log.Has("Disconnected"); }));
  EXPECT_EQ(peer.client.state(), ClientState::ConnectedToMaster) << nickname;
  return peer;
}

BareClient& Testbed::AddBare(const std::string& nickname) {
  std::string error;
  auto host = network_.CreateClient(error);
  if (host == nullptr) throw std::runtime_error(error);
  // Stored before connecting, because StepFrames polls only the connections in this list and the
  // wait below would otherwise see no answer.
  bares_.push_back(std::make_unique<BareClient>(std::move(host)));
  BareClient& bare = *bares_.back();
  EXPECT_TRUE(bare.connection.Connect({"127.0.0.1", relay_->port()}, Settings().appId, nickname));
  EXPECT_TRUE(StepUntil([&] { return bare.connection.state() == net::ConnectionState::Connected; }));
  return bare;
}

// The condition is checked before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of 2 means three checks.
bool Testbed::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    StepFrames(1);
  }
  return done();
}

void Testbed::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The relay goes first, then the bare connections, then the engine. What a client sends during
    // its engine step is therefore handled by the relay in the next frame at the earliest, and an
    // answer takes more than one frame.
    relay_->Service(1);
    for (auto& bare : bares_) {
      for (net::ClientEvent& event : bare->connection.Poll()) bare->events.push_back(std::move(event));
    }
    engine_.Step(kFrame);
  }
}

// Players enter strictly one after another, so actor numbers follow the argument order: the
// creator is 1, the first joiner 2. Failures end only this helper, so callers carry on after them.
void Testbed::Gather(const std::string& room, const RoomOptions& options, Peer& creator,
                     const std::vector<Peer*>& joiners) {
  ASSERT_TRUE(creator.client.CreateRoom(room, options));
  ASSERT_TRUE(StepUntil([&] { return creator.client.inRoom(); })) << "creating " << room;
  for (Peer* joiner : joiners) {
    ASSERT_TRUE(joiner->client.JoinRoom(room));
    ASSERT_TRUE(StepUntil([&] { return joiner->client.inRoom(); })) << "joining " << room;
  }
  const size_t everyone = joiners.size() + 1;
  // Being in the room is not enough, as earlier players hear of the last joiner later. Waiting
  // until every list is complete keeps stray arrivals out of the test that follows.
  ASSERT_TRUE(StepUntil([&] {
    return creator.client.playerList().size() == everyone &&
           std::all_of(joiners.begin(), joiners.end(),
                       [&](Peer* joiner) { return joiner->client.playerList().size() == everyone; });
  }));
}

NetworkView& Testbed::AddSceneView(Peer& peer, int32_t viewId, const std::string& name) {
  engine::GameObject& object = engine_.CreateObject(name);
  NetworkView& view = object.AddComponent<NetworkView>();
  // One engine holds the views of several clients, so the view has to be told which of them it
  // belongs to.
  view.BindClient(peer.client);
  view.SetSceneViewId(viewId);
  return view;
}

}  // namespace network::testing
