// Connection, lobby, matchmaking and room requests: each checks where the client stands and is
// refused with a log line when it cannot be sent.
#include "platform/network/client/network_client.hpp"

#include "platform/network/protocol/names.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/network/client/log_text.hpp"
#include "platform/network/protocol/limits.hpp"
#include "platform/network/protocol/utf8.hpp"

namespace network {

NetworkClient::NetworkClient(engine::Engine& engine, const net::ClientTransportFactory& transports)
    : engine_(engine), transports_(transports) {
  // localPlayer() hands out this entry whenever the room has none for the client, so it must be
  // marked local from the start.
  outsideRoom_.isLocal = true;
}

NetworkClient::~NetworkClient() = default;

// --- connection ---------------------------------------------------------------------------------

bool NetworkClient::ConnectUsingSettings() {
  // A refusal only logs and returns false. A start that fails further down also queues a
  // Disconnected event, so the two kinds of false differ in whether a callback follows.
  if (state() != ClientState::Disconnected)
    return Refuse("Connect", "the client is " + std::string(stateName()));
  const auto stored = NetworkSettingsAsset::Load(engine_.Get<engine::Resources>());
  if (!stored) {
    FailConnection("no usable network settings at \"Network\" (see the error above)");
    return false;
  }
  return StartConnection(stored->settings);
}

bool NetworkClient::Connect(const NetworkSettings& settings) {
  if (state() != ClientState::Disconnected)
    return Refuse("Connect", "the client is " + std::string(stateName()));
  return StartConnection(settings);
}

// Checks the settings, then opens a socket, then starts the connection; the first failure goes to
// FailConnection and returns false. True means only that the attempt has begun. The send rate,
// settings, relay and redirect are written after the last check, so a failed attempt leaves those
// of the earlier connection in place.
bool NetworkClient::StartConnection(const NetworkSettings& settings) {
  std::string problem;
  if (settings.protocolVersion != net::kProtocolVersion) {
    problem = "the settings ask for protocol " + std::to_string(settings.protocolVersion) +
              ", this build speaks " + std::to_string(net::kProtocolVersion);
  } else if (settings.address.empty() || settings.port == 0) {
    problem = "the settings name no relay address and port";
  } else if (settings.appId.empty() || settings.appId.size() > net::kMaxTextBytes ||
             !net::IsValidUtf8(settings.appId)) {
    problem = "the app id must be 1 to " + std::to_string(net::kMaxTextBytes) + " bytes of UTF-8";
  } else if (const net::NameProblem bad = net::CheckName(net::TrimmedName(nickname_), net::kMaxNicknameCharacters);
             !nickname_.empty() && bad != net::NameProblem::None) {
    // The name is checked as trimmed, but the message quotes it as it was set. An empty nickname
    // skips the check and is allowed.
    problem = "the nickname " + net::NameProblemText(bad, net::kMaxNicknameCharacters) + ": '" + net::Excerpt(nickname_) + "'";
  } else if (settings.sendRate < 1 || settings.sendRate > NetworkSettings::kMaxSendRate) {
    problem =
        "the send rate must be from 1 to " + std::to_string(NetworkSettings::kMaxSendRate) + " per second";
  }
  if (!problem.empty()) {
    FailConnection(problem);
    return false;
  }
  std::string error;
  if (!OpenSocket(error)) {
    FailConnection("no network host: " + error);
    return false;
  }
  const std::string where = settings.address + ":" + std::to_string(settings.port);
  if (!connection_->Connect({settings.address, settings.port}, settings.appId, nickname_)) {
    FailConnection("the relay address " + Quoted(where) + " does not resolve");
    return false;
  }
  sendRate_ = settings.sendRate;
  settings_ = settings;
  relay_ = {settings.address, settings.port};
  // A fresh connection goes to the relay in the settings. A redirect left from an earlier one
  // would make AtGameServer() answer true there.
  redirect_.reset();
  state_.Transition(ClientStateEvent::Connect);
  engine::Log().Info("Network: connecting to " + where + " as " + Quoted(nickname_));
  return true;
}

// Every connection from a socket of its own: the relay may not have noticed yet that an earlier one
// went quiet, and what it still sends there must not reach the new connection.
bool NetworkClient::OpenSocket(std::string& error) {
  // The new host is opened before the old connection is touched, so a failure here leaves
  // connection_ as it was, which is still null if no socket was ever opened.
  std::unique_ptr<net::TransportHost> host = transports_(error);
  if (!host) return false;
  if (connection_) {
    connection_->ReplaceTransport(std::move(host));
  } else {
    connection_ = std::make_unique<net::ClientConnection>(std::move(host));
  }
  return true;
}

void NetworkClient::FailConnection(std::string detail) {
  engine::Log().Error("Network: cannot connect: " + detail);
  // Queued instead of delivered, so the game hears of the failure from the dispatch and not from
  // inside its own Connect call. The state is still Disconnected here, and the move table accepts
  // ConnectionEnded from there.
  incoming_.emplace_back(
      net::ClientEvent(net::Disconnected{DisconnectCause::ConnectFailed, std::move(detail)}));
}

bool NetworkClient::Disconnect() {
  if (state() == ClientState::Disconnected || state() == ClientState::Disconnecting) {
    return Refuse("Disconnect", "not connected");
  }
  // This must come before the goodbye below: the move table has no Disconnect move from
  // Reconnecting, so that transition would be refused.
  if (reconnect_) {
    GiveUpReconnecting("the game disconnected while reconnecting");
    return true;
  }
  connection_->Disconnect();
  state_.Transition(ClientStateEvent::Disconnect);
  return true;
}

bool NetworkClient::isConnected() const {
  // Listed by exclusion, so a state added to the enum counts as connected unless it is named here.
  // ConnectingToGameServer does count, though its handshake is still under way;
  // isConnectedAndReady() leaves it out.
  const ClientState now = state();
  return now != ClientState::Disconnected && now != ClientState::ConnectingToMaster &&
         now != ClientState::Disconnecting && now != ClientState::Reconnecting;
}

bool NetworkClient::isConnectedAndReady() const {
  return isConnected() && state() != ClientState::Joining && state() != ClientState::Leaving &&
         state() != ClientState::ConnectingToGameServer;
}

// --- the local player ---------------------------------------------------------------------------

void NetworkClient::SetNickname(std::string nickname) {
  nickname_ = std::move(nickname);
  // Both copies are kept equal: nickname_ goes out with each connection attempt, including the
  // hops to a game server and back, while outsideRoom_ is what localPlayer() shows outside a room.
  outsideRoom_.nickname = nickname_;
}

const Player& NetworkClient::localPlayer() const {
  if (room_) {
    if (const Player* me = room_->Find(localActor_)) return *me;
  }
  return outsideRoom_;
}

void NetworkClient::SetLocalPlayerProperties(const PropertyTable& changes) {
  // Applied to the entry outside the room first, so the changes outlast the room; the room's own
  // entry is changed as well because localPlayer() reads that one while in a room.
  net::ApplyChanges(outsideRoom_.customProperties, changes);
  if (!room_) return;
  net::ApplyChanges(room_->players[localActor_].customProperties, changes);
  Send("SetLocalPlayerProperties", net::SetPlayerProperties{changes});
}

// --- the lobby ----------------------------------------------------------------------------------

bool NetworkClient::JoinLobby() {
  if (!CheckConnected("JoinLobby")) return false;
  // room_ is tested on its own because isConnectedAndReady() is also true in a room.
  if (room_ || !isConnectedAndReady()) {
    return Refuse("JoinLobby", "the client is " + std::string(stateName()));
  }
  if (inLobby_ || state() == ClientState::JoiningLobby) return Refuse("JoinLobby", "already in the lobby");
  if (!Send("JoinLobby", net::JoinLobby{})) return false;
  state_.Transition(ClientStateEvent::JoinLobby);
  return true;
}

bool NetworkClient::LeaveLobby() {
  if (!CheckConnected("LeaveLobby")) return false;
  // JoiningLobby counts too, so the game can take back a JoinLobby before the first room list has
  // come.
  if (!inLobby_ && state() != ClientState::JoiningLobby) return Refuse("LeaveLobby", "not in the lobby");
  if (!Send("LeaveLobby", net::LeaveLobby{})) return false;
  // The relay does not answer; the callback still comes from the dispatch, like every other.
  inLobby_ = false;
  lobbyRooms_.clear();
  state_.Transition(ClientStateEvent::LeaveLobby);
  incoming_.emplace_back(LobbyLeft{});
  return true;
}

// --- matchmaking --------------------------------------------------------------------------------

bool NetworkClient::CreateRoom(std::string name, const RoomOptions& options) {
  net::CreateRoom request{std::move(name), options};
  // An empty name is let through here, unlike in JoinRoom and JoinOrCreateRoom.
  if (!CheckCanMatch("CreateRoom") || !Send("CreateRoom", request)) return false;
  // Recorded only once the send succeeded, so wayIn_ is a request that really went out. A redirect
  // to a game server reads it to ask for the same thing there, which is why the options are kept
  // along with the name.
  SentWayIn(std::move(request));
  state_.Transition(ClientStateEvent::JoinRoom);
  return true;
}

bool NetworkClient::JoinRoom(std::string name) {
  if (!CheckCanMatch("JoinRoom")) return false;
  if (name.empty()) return Refuse("JoinRoom", "it needs a room name");
  net::JoinRoom request{std::move(name)};
  if (!Send("JoinRoom", request)) return false;
  SentWayIn(std::move(request));
  state_.Transition(ClientStateEvent::JoinRoom);
  return true;
}

bool NetworkClient::JoinRandomRoom(const PropertyTable& expected, uint8_t maxPlayers) {
  const net::JoinRandomRoom request{expected, maxPlayers};
  if (!CheckCanMatch("JoinRandomRoom") || !Send("JoinRandomRoom", request)) return false;
  SentWayIn(request);
  state_.Transition(ClientStateEvent::JoinRoom);
  return true;
}

bool NetworkClient::JoinOrCreateRoom(std::string name, const RoomOptions& options) {
  if (!CheckCanMatch("JoinOrCreateRoom")) return false;
  if (name.empty()) return Refuse("JoinOrCreateRoom", "it needs a room name");
  net::JoinOrCreateRoom request{std::move(name), options};
  if (!Send("JoinOrCreateRoom", request)) return false;
  SentWayIn(std::move(request));
  state_.Transition(ClientStateEvent::JoinRoom);
  return true;
}

bool NetworkClient::RejoinRoom() {
  if (!CheckCanMatch("RejoinRoom")) return false;
  // The connection itself knows which slot to take back, so no room name is passed; NotInRoom
  // means it has none.
  const net::SendResult sent = connection_->Rejoin();
  if (sent.status == net::SendStatus::NotInRoom)
    return Refuse("RejoinRoom", "there is no room to go back to");
  if (!sent) return Refuse("RejoinRoom", "not connected");
  // The empty request serves as a marker: GameServerWelcomed() sees this type and calls Rejoin()
  // again instead of sending a join.
  SentWayIn(net::RejoinRoom{});
  state_.Transition(ClientStateEvent::JoinRoom);
  return true;
}

bool NetworkClient::LeaveRoom(bool becomeInactive) {
  if (!CheckInRoom("LeaveRoom")) return false;
  // The room is still held while leaving, so CheckInRoom lets a second call pass. Without this
  // check it would be sent again, and the table has no LeaveRoom move from Leaving.
  if (state() == ClientState::Leaving) return Refuse("LeaveRoom", "already leaving");
  if (!Send("LeaveRoom", net::LeaveRoom{becomeInactive})) return false;
  state_.Transition(ClientStateEvent::LeaveRoom);
  return true;
}

// --- the room -----------------------------------------------------------------------------------

std::vector<const Player*> NetworkClient::playerList() const {
  std::vector<const Player*> players;
  if (!room_) return players;
  for (const auto& [actor, player] : room_->players) {
    // The pointers lead into the room's own player map, so they must not be kept once a player's
    // entry or the room is gone.
    if (!player.isInactive) players.push_back(&player);
  }
  return players;
}

const Player* NetworkClient::FindPlayer(int32_t actorNumber) const {
  return room_ ? room_->Find(actorNumber) : nullptr;
}

const Player* NetworkClient::host() const { return room_ ? room_->Find(room_->hostActor) : nullptr; }

bool NetworkClient::isHost() const { return room_ && room_->hostActor == localActor_; }

bool NetworkClient::SetRoomProperties(const PropertyTable& changes) {
  return CheckInRoom("SetRoomProperties") && Send("SetRoomProperties", net::SetRoomProperties{changes});
}

bool NetworkClient::SetRoomOpen(bool open) {
  if (!CheckInRoom("SetRoomOpen")) return false;
  if (!isHost()) return Refuse("SetRoomOpen", "only the host opens or closes the room");
  // Kept at once, so that a visibility change right after does not undo it.
  room_->options.open = open;
  // The message carries both flags, so the one not being changed is sent from the local copy. In
  // an open, visible room, SetRoomOpen(false) sends closed and visible; SetRoomVisible(false)
  // right after it sends closed and hidden, not open and hidden.
  return Send("SetRoomOpen", net::SetRoomState{open, room_->options.visible});
}

bool NetworkClient::SetRoomVisible(bool visible) {
  if (!CheckInRoom("SetRoomVisible")) return false;
  if (!isHost()) return Refuse("SetRoomVisible", "only the host shows or hides the room");
  room_->options.visible = visible;
  return Send("SetRoomVisible", net::SetRoomState{room_->options.open, visible});
}

bool NetworkClient::LoadLevel(int buildIndex) {
  if (!CheckConnected("LoadLevel")) return false;
  // Checked before anything is sent, so an index missing from this build's list never reaches the
  // other players.
  if (engine_.buildList().ByIndex(buildIndex) == nullptr) {
    return Refuse("LoadLevel", "build index " + std::to_string(buildIndex) + " is not in the build list");
  }
  if (room_ && isHost() && room_->options.sceneSync) {
    // The relay is told first. If the request cannot be sent, nothing loads here either, and the
    // host does not move to a level the others were not told about.
    if (!Send("LoadLevel", net::LoadLevel{buildIndex})) return false;
    room_->level = buildIndex;
  } else if (room_) {
    engine::Log().Info("Network: level " + std::to_string(buildIndex) +
                       " loads here only: the room's host loads levels for everyone");
  }
  StartLoad(buildIndex);
  return true;
}

void NetworkClient::StartLoad(int buildIndex) {
  engine::Log().Info("Network: loading level " + std::to_string(buildIndex));
  // Kept so that Service() can hold back events until this load is done.
  loading_ = engine_.LoadScene(buildIndex);
}

// --- checks -------------------------------------------------------------------------------------

bool NetworkClient::Refuse(std::string_view request, std::string_view why) const {
  // Always returns false, so a caller can log and fail in a single return statement.
  engine::Log().Warning("Network: " + std::string(request) + " refused: " + std::string(why));
  return false;
}

bool NetworkClient::CheckConnected(std::string_view request) const {
  if (isConnected()) return true;
  return Refuse(request, "not connected (" + std::string(stateName()) + ")");
}

bool NetworkClient::CheckCanMatch(std::string_view request) const {
  // The order picks the most telling reason: not connected, then the room the client is in, then
  // the state it is passing through. What gets past all three is ConnectedToMaster, JoiningLobby
  // or JoinedLobby, the states from which the table allows JoinRoom.
  if (!CheckConnected(request)) return false;
  if (room_) return Refuse(request, "already in room " + Quoted(room_->name));
  if (!isConnectedAndReady()) return Refuse(request, "the client is " + std::string(stateName()));
  return true;
}

bool NetworkClient::CheckInRoom(std::string_view request) const {
  // While reconnecting, room_ is still set but isConnected() is false, so room requests are
  // refused here as not connected.
  if (!CheckConnected(request)) return false;
  if (!room_) return Refuse(request, "not in a room");
  return true;
}

}  // namespace network
