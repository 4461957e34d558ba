// The per-frame dispatch: what the relay sent becomes the client's room model and the callbacks.
#include <set>

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/network/client/log_text.hpp"
#include "platform/network/client/network_client.hpp"
#include "platform/network/client/network_view.hpp"
#include "platform/network/protocol/names.hpp"

namespace network {
namespace {

// Turns the relay's events and one local notice into the client's room model, state transitions
// and game callbacks. Service runs once per frame: it polls the connection into incoming_, then
// hands the entries in arrival order to Dispatch, which picks the Handle overload for the event's
// type. A pending level load stops that loop, so later events wait for the new scene. Handlers
// generally update the model before they call the game, and because a callback may leave the room
// or lobby, some check again afterwards. While reconnect_ is set, several handlers serve the way
// back into the room instead of their usual path.
RoomInfo ToRoomInfo(net::RoomListEntry& entry) {
  return RoomInfo{std::move(entry.name),
                  entry.open,
                  entry.visible,
                  entry.removed,
                  entry.playerCount,
                  entry.maxPlayers,
                  std::move(entry.properties)};
}

}  // namespace

// Gives a pending reconnection its turn first, so that an attempt opened here is polled in the
// same frame. Polling goes on during a level load, but what arrives then stays in incoming_.
void NetworkClient::Service() {
  if (reconnect_) KeepReconnecting();
  if (connection_) {
    for (net::ClientEvent& event : connection_->Poll()) incoming_.emplace_back(std::move(event));
  }
  while (!incoming_.empty()) {
    // Tested before every entry, because the entry just dispatched may have started a load. If the
    // second of five events starts one, the other three wait for a later frame.
    if (loading_ && !loading_->isDone()) break;
    loading_.reset();
    // The entry leaves the queue before it is dispatched, so the queue no longer depends on what
    // the handler and its callbacks do.
    Incoming next = std::move(incoming_.front());
    incoming_.pop_front();
    Dispatch(next);
  }
  // The loop clears a finished load only when an entry is waiting; with an empty queue it is
  // cleared here, or streams would stay off.
  if (loading_ && loading_->isDone()) loading_.reset();
  if (!loading_) SendDueStreams();
  // Comes last, after the handlers, their callbacks and the streams have had their chance to send.
  // The connection is tested again because none may exist.
  if (connection_) connection_->Flush();
}

// LobbyLeft comes from the client itself rather than the relay. Passing through the same queue
// gives OnLeftLobby its place among the relay's events, and a level load delays it as well.
void NetworkClient::Dispatch(Incoming& incoming) {
  if (std::holds_alternative<LobbyLeft>(incoming)) {
    targets_.Each<LobbyCallbacks>([](LobbyCallbacks& target) { target.OnLeftLobby(); });
    return;
  }
  std::visit([this](auto& event) { Handle(event); }, std::get<net::ClientEvent>(incoming));
}

// --- connection ---------------------------------------------------------------------------------

void NetworkClient::Handle(net::Disconnected& event) {
  // Having no connection object counts as Idle, so such an event is not stale and takes the full
  // path.
  const net::ConnectionState connection = connection_ ? connection_->state() : net::ConnectionState::Idle;
  // A failed start reported after a newer connection began: only the callback is left to give.
  const bool stale =
      connection != net::ConnectionState::Idle && connection != net::ConnectionState::Disconnected;
  // A running reconnection takes the event first: a failed attempt must not tear down the room
  // that is being kept. Neither this path nor the start of a reconnection below gives
  // OnDisconnected here; GiveUpReconnecting gives it if the room is lost in the end.
  if (!stale && reconnect_) return ReconnectAttemptEnded(event);
  if (!stale && StartReconnecting(event)) return;
  if (!stale) {
    // From here the connection is really over, and the room and lobby are cleared before any
    // callback, so the game finds neither when it is told.
    if (room_) LeaveRoomLocally();
    inLobby_ = false;
    lobbyRooms_.clear();
    state_.Transition(ClientStateEvent::ConnectionEnded);
    const std::string text = "Network: disconnected (" + std::string(DisconnectCauseName(event.reason)) +
                             ")" + (event.detail.empty() ? "" : ": " + engine::MaskedForLog(event.detail));
    disconnectReason_ = "the relay at " + RelayName() + ": " + std::string(DisconnectCauseName(event.reason)) +
                        (event.detail.empty() ? "" : " (" + engine::MaskedForLog(event.detail) + ")");
    if (event.reason == DisconnectCause::ClosedByClient) {
      engine::Log().Info(text);
    } else {
      engine::Log().Warning(text);
    }
    // The way back to a cluster's master failed: what waited for it is told first.
    if (auto tell = std::exchange(afterReturn_, nullptr)) tell();
  }
  targets_.Each<ConnectionCallbacks>(
      [&](ConnectionCallbacks& target) { target.OnDisconnected(event.reason); });
}

// One message serves four situations, told apart by the client's state: a rejoin after a lost
// link, a connection already being closed, the arrival at a game server, and the return to the
// master. A plain first connection is what remains, and of these it alone gives
// OnConnectedToMaster directly here.
void NetworkClient::Handle(net::Welcome&) {
  if (reconnect_) {
    // room_ can be read because StartReconnecting begins only with a room and keeps it.
    engine::Log().Info("Network: the relay answers again after " + ReconnectingFor() + "; rejoining room " +
                       Quoted(room_->name));
    if (!connection_->Rejoin()) GiveUpReconnecting("the rejoin request could not be sent");
    return;
  }
  // Disconnect was asked for after this arrived (in the same frame, or while it waited behind a level
  // load): the end of the connection follows.
  if (state() == ClientState::Disconnecting) return;
  if (state() == ClientState::ConnectingToGameServer) return GameServerWelcomed();
  if (afterReturn_) return ReturnedToMaster();
  state_.Transition(ClientStateEvent::Welcomed);
  engine::Log().Info("Network: connected to the relay");
  targets_.Each<ConnectionCallbacks>([](ConnectionCallbacks& target) { target.OnConnectedToMaster(); });
}

// Logs the refusal, then undoes the state the request had put the client in. Rejoining and joining
// at a game server have their own ways out before the general switch.
void NetworkClient::Handle(net::OperationFailed& event) {
  const std::string why = RefusalText(event.code, event.detail);
  const std::string_view request = net::MessageTypeName(event.request);
  engine::Log().Warning("Network: the relay refused " + std::string(request) + ": " + why);
  // Read before any transition below changes the state.
  const bool wasJoining = state() == ClientState::Joining;
  // A way into a room asked for from the lobby leaves the client in the lobby when it is refused.
  const ClientStateEvent joinFailed = inLobby_ ? ClientStateEvent::JoinFailedInLobby : ClientStateEvent::JoinFailed;
  if (reconnect_ && event.request == net::MessageType::RejoinRoom) {
    // Refused while the relay still holds the old connection's slot: the next attempt may find it free.
    if (event.code == ErrorCode::RejoinRefused) return connection_->Close();
    return GiveUpReconnecting("the relay at " + RelayName() + " no longer holds room " + Quoted(room_->name) +
                              ": " + why);
  }
  if (AtGameServer() && wasJoining) {
    // The ticket's refusal says why; the request's that follows it only that there was none.
    if (event.request == net::MessageType::PresentTicket) {
      ticketRefusal_ = why;
      return;
    }
    // If the ticket was refused and the join request then fails too, the game gets TicketRefused
    // with the ticket's text, not the second failure's code.
    const ErrorCode code = ticketRefusal_ ? ErrorCode::TicketRefused : event.code;
    const std::string told = ticketRefusal_.value_or(why);
    // Names the request the client set out with, which may differ from the one that failed here.
    // The lambda copies its values because it may run long after this event is gone.
    const net::MessageType asked = net::TypeOf(*wayIn_);
    return ReturnToMaster([this, asked, code, told] { ReportWayInRefused(asked, code, told); });
  }
  switch (event.request) {
    case net::MessageType::JoinLobby:
      // The state moves only if the client is still waiting for this answer; a late refusal must
      // not disturb whatever it has done since.
      if (state() == ClientState::JoiningLobby) state_.Transition(ClientStateEvent::LobbyRefused);
      return;
    case net::MessageType::CreateRoom:
    case net::MessageType::JoinRoom:
    case net::MessageType::JoinOrCreateRoom:
    case net::MessageType::RejoinRoom:
    case net::MessageType::JoinRandomRoom:
      // The refusal is reported even when the client was no longer joining; only the transition
      // depends on it.
      if (wasJoining) state_.Transition(joinFailed);
      ReportWayInRefused(event.request, event.code, why);
      return;
    case net::MessageType::LeaveRoom:
      if (state() == ClientState::Leaving) state_.Transition(ClientStateEvent::LeaveFailed);
      return;
    default: return;
  }
}

// --- the lobby ----------------------------------------------------------------------------------

void NetworkClient::Handle(net::RoomListUpdate& event) {
  const bool joining = state() == ClientState::JoiningLobby;
  if (!joining && !inLobby_) return;  // sent before our LeaveLobby reached the relay
  std::vector<RoomInfo> changed;
  if (event.replace) {
    std::set<std::string, std::less<>> present;
    // Names are gathered before ToRoomInfo moves them out of the entries.
    for (const net::RoomListEntry& entry : event.rooms) present.insert(entry.name);
    for (const auto& [name, info] : lobbyRooms_) {
      if (present.contains(name)) continue;
      // A room missing from the complete list has no entry of its own, so its last known data is
      // copied and marked removed before the cache is cleared.
      changed.push_back(info);
      changed.back().removed = true;
    }
    lobbyRooms_.clear();
  }
  for (net::RoomListEntry& entry : event.rooms) {
    RoomInfo info = ToRoomInfo(entry);
    // A room that turned invisible leaves the cache like a removed one, but the callback still
    // receives it with its own flags.
    if (info.removed || !info.isVisible) {
      lobbyRooms_.erase(info.name);
    } else {
      lobbyRooms_.insert_or_assign(info.name, info);
    }
    changed.push_back(std::move(info));
  }
  if (joining) {
    // Set before OnJoinedLobby, so that the check after the callbacks can notice a lobby left from
    // inside them.
    inLobby_ = true;
    state_.Transition(ClientStateEvent::LobbyJoined);
    engine::Log().Info("Network: joined the lobby");
    targets_.Each<LobbyCallbacks>([](LobbyCallbacks& target) { target.OnJoinedLobby(); });
  }
  if (!inLobby_) return;  // a callback left it again
  targets_.Each<LobbyCallbacks>([&](LobbyCallbacks& target) { target.OnRoomListUpdate(changed); });
}

// --- entering and leaving rooms -----------------------------------------------------------------

void NetworkClient::TakeRoom(net::RoomJoined& event) {
  Room room;
  room.name = std::move(event.name);
  room.options = std::move(event.options);
  room.hostActor = event.host;
  room.level = event.level;
  for (net::PlayerInfo& info : event.players) {
    room.players.emplace(info.actor,
                         Player{info.actor, net::ShownName(info.nickname), std::move(info.properties),
                                info.actor == event.actor, info.actor == event.host, info.inactive});
  }
  room_ = std::move(room);
  localActor_ = event.actor;
  // Entering a room leaves the lobby.
  inLobby_ = false;
  lobbyRooms_.clear();
  movedOwners_.clear();
  // Filled before the views are visited, because OwnerOf looks here first and otherwise falls back
  // to the view's creator.
  for (const net::ViewOwner& moved : event.movedViews) movedOwners_[moved.viewId] = moved.owner;
  views_.ForEach([this](NetworkView& view) { view.SetOwner(OwnerOf(view.viewId())); });
  state_.Transition(ClientStateEvent::RoomJoined);
  // Makes the first streams due at once instead of after a full interval.
  nextSendAt_ = engine_.time().unscaledTime();

  Player& me = room_->players[localActor_];
  if (!outsideRoom_.customProperties.empty()) {
    // Applied locally and sent as well, so this client's model need not wait for the relay to echo
    // the change.
    net::ApplyChanges(me.customProperties, outsideRoom_.customProperties);
    Send("SetLocalPlayerProperties", net::SetPlayerProperties{outsideRoom_.customProperties});
  }
}

void NetworkClient::Handle(net::RoomJoined& event) {
  // Disconnect was asked for after this arrived: the room is not taken, the end of the connection follows.
  if (state() == ClientState::Disconnecting) return;
  TakeRoom(event);
  // TakeRoom has run by now, since Reconnected logs the room and actor number. The game hears
  // OnReconnected and no second OnJoinedRoom.
  if (reconnect_) return Reconnected();
  engine::Log().Info("Network: " + std::string(event.created ? "created and joined" : "joined") + " room " +
                     Quoted(room_->name) + " as actor " + std::to_string(localActor_));
  if (event.created) targets_.Each<MatchmakingCallbacks>([](MatchmakingCallbacks& t) { t.OnCreatedRoom(); });
  targets_.Each<MatchmakingCallbacks>([](MatchmakingCallbacks& t) { t.OnJoinedRoom(); });
  // A host that loaded a level from OnJoinedRoom is loading it already.
  if (automaticallySyncScene_ && room_ && room_->level >= 0 && !loading_ &&
      engine_.activeScene().buildIndex() != room_->level) {
    // A negative level means there is none to load. room_ is tested again because OnJoinedRoom may
    // have left the room.
    StartLoad(room_->level);
  }
}

void NetworkClient::Handle(net::RoomLeft&) {
  if (!room_) return;
  engine::Log().Info("Network: left room " + Quoted(room_->name));
  LeaveRoomLocally();
  // A cluster's room is over for this client: the lobby and matchmaking are the master's.
  if (AtGameServer() && state() != ClientState::Disconnecting) {
    // OnLeftRoom waits until the master is reached, so a game that reacts by joining another room
    // can do so. If the way back fails, the Disconnected handler still delivers it.
    return ReturnToMaster(
        [this] { targets_.Each<MatchmakingCallbacks>([](MatchmakingCallbacks& t) { t.OnLeftRoom(); }); });
  }
  state_.Transition(ClientStateEvent::RoomLeft);
  targets_.Each<MatchmakingCallbacks>([](MatchmakingCallbacks& t) { t.OnLeftRoom(); });
}

// Clears the room side only; the state transition and callbacks are left to the caller. Safe to
// rely on only while room_ is still set, as its callers check.
void NetworkClient::LeaveRoomLocally() {
  // The objects belonged to the room; a rejoin brings them back from the relay's buffer.
  DestroyNetworkObjects();
  room_.reset();
  localActor_ = -1;
  movedOwners_.clear();
  // With movedOwners_ empty, the views that remain return to their creators.
  views_.ForEach([this](NetworkView& view) { view.SetOwner(OwnerOf(view.viewId())); });
}

// --- players and properties ---------------------------------------------------------------------

void NetworkClient::Handle(net::PlayerJoined& event) {
  if (!room_) return;
  net::PlayerInfo& info = event.player;
  const int32_t actor = info.actor;
  // Overwrites an existing entry, so a player who comes back is active again with fresh
  // properties.
  room_->players.insert_or_assign(actor, Player{actor, net::ShownName(info.nickname), std::move(info.properties),
                                                false, actor == room_->hostActor, false});
  const Player& player = room_->players.at(actor);
  engine::Log().Info("Network: " + Quoted(player.nickname) + " (actor " + std::to_string(actor) + ") " +
                     (event.rejoined ? "came back" : "entered the room"));
  targets_.Each<InRoomCallbacks>([&](InRoomCallbacks& t) { t.OnPlayerEnteredRoom(player); });
}

// Leaving can take two events. If actor 4 goes inactive, the entry stays and OnPlayerLeftRoom is
// given; when the slot later runs out, the entry is erased without a second callback.
void NetworkClient::Handle(net::PlayerLeft& event) {
  if (!room_) return;
  const auto it = room_->players.find(event.actor);
  if (it == room_->players.end()) return;
  if (event.inactive) {
    if (it->second.isInactive) return;
    it->second.isInactive = true;
    const Player& player = it->second;
    engine::Log().Info("Network: actor " + std::to_string(event.actor) + " went inactive");
    targets_.Each<InRoomCallbacks>([&](InRoomCallbacks& t) { t.OnPlayerLeftRoom(player); });
    return;
  }
  // An inactive player whose slot ran out was already announced.
  const bool announced = it->second.isInactive;
  // Moved out before the erase, so the callback has a valid player although the room no longer
  // lists it.
  const Player gone = std::move(it->second);
  room_->players.erase(it);
  engine::Log().Info("Network: actor " + std::to_string(event.actor) + " left the room");
  if (!announced) targets_.Each<InRoomCallbacks>([&](InRoomCallbacks& t) { t.OnPlayerLeftRoom(gone); });
}

void NetworkClient::Handle(net::HostChanged& event) {
  if (!room_) return;
  // Kept even if that actor is not listed yet: PlayerJoined compares with it and marks the player
  // as host on arrival.
  room_->hostActor = event.host;
  for (auto& [actor, player] : room_->players) player.isHost = actor == event.host;
  const Player* host = room_->Find(event.host);
  engine::Log().Info("Network: the host is now actor " + std::to_string(event.host));
  if (host != nullptr) targets_.Each<InRoomCallbacks>([&](InRoomCallbacks& t) { t.OnHostChanged(*host); });
}

void NetworkClient::Handle(net::RoomPropertiesChanged& event) {
  if (!room_) return;
  // Applied first, so a callback reads the new values in the room while its argument holds just
  // the changes.
  net::ApplyChanges(room_->options.properties, event.changes);
  targets_.Each<InRoomCallbacks>([&](InRoomCallbacks& t) { t.OnRoomPropertiesUpdate(event.changes); });
}

void NetworkClient::Handle(net::RoomStateChanged& event) {
  if (!room_) return;
  room_->options.open = event.open;
  room_->options.visible = event.visible;
}

void NetworkClient::Handle(net::PlayerPropertiesChanged& event) {
  if (!room_) return;
  const auto it = room_->players.find(event.actor);
  if (it == room_->players.end()) return;
  net::ApplyChanges(it->second.customProperties, event.changes);
  const Player& player = it->second;
  targets_.Each<InRoomCallbacks>(
      [&](InRoomCallbacks& t) { t.OnPlayerPropertiesUpdate(player, event.changes); });
}

// The game raises no room events of its own; remote calls carry everything it sends.
void NetworkClient::Handle(net::RoomEvent&) {}

// --- level loads --------------------------------------------------------------------------------

void NetworkClient::Handle(net::LevelChanged& event) {
  if (!room_) return;
  // Recorded even without scene syncing, so the model keeps the relay's level. No load starts if
  // the active scene already is that level.
  room_->level = event.level;
  if (automaticallySyncScene_ && engine_.activeScene().buildIndex() != event.level) StartLoad(event.level);
}

}  // namespace network
