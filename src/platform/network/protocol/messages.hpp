#pragma once
// Every message of the wire protocol. Each struct names its type, its direction and its fields once:
// Fields() drives both the encoder and the decoder, so the two can never disagree. Every field has a
// default, so designated initializers may name only the fields they set.
//
// A message on the wire is one type byte followed by its fields in declaration order (see
// wire_format.hpp for how each field type is laid out).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/network/protocol/channel.hpp"
#include "platform/network/protocol/error_codes.hpp"
#include "platform/network/protocol/value.hpp"

namespace net {

// On the wire: append new types at the end, never renumber. Hello and Goodbye keep their numbers and
// layouts in every version.
enum class MessageType : uint8_t {
  Hello = 1,
  Goodbye,
  Welcome,
  OperationFailed,
  JoinLobby,
  LeaveLobby,
  RoomListUpdate,
  CreateRoom,
  JoinRoom,
  RejoinRoom,
  JoinRandomRoom,
  JoinOrCreateRoom,
  LeaveRoom,
  RoomJoined,
  RoomLeft,
  SetRoomProperties,
  SetRoomState,
  SetPlayerProperties,
  PlayerJoined,
  PlayerLeft,
  HostChanged,
  RoomPropertiesChanged,
  RoomStateChanged,
  PlayerPropertiesChanged,
  RaiseEvent,
  RoomEvent,
  CallRemote,
  RemoteCall,
  Instantiate,
  Instantiated,
  Destroy,
  Destroyed,
  RequestOwnership,
  OwnershipRequested,
  TransferOwnership,
  OwnershipChanged,
  LoadLevel,
  LevelChanged,
  StateUpdate,
  StreamUpdate,
  CallRefused,
  GoToGameServer,
  PresentTicket,
};
inline constexpr uint8_t kLastMessageType = static_cast<uint8_t>(MessageType::PresentTicket);
constexpr bool IsWireValue(MessageType, uint8_t raw) { return raw >= 1 && raw <= kLastMessageType; }

enum class Direction : uint8_t { ToRelay, ToClient };

enum class EventTarget : uint8_t { Others, All };
constexpr bool IsWireValue(EventTarget, uint8_t raw) { return raw <= 1; }

// Buffered calls are kept by the relay and replayed, in order, to players who join later.
enum class RpcTarget : uint8_t { All, AllBuffered, Others, OthersBuffered };
constexpr bool IsWireValue(RpcTarget, uint8_t raw) { return raw <= 3; }
constexpr bool IsBuffered(RpcTarget target) {
  return target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered;
}
constexpr bool IncludesSender(RpcTarget target) {
  return target == RpcTarget::All || target == RpcTarget::AllBuffered;
}

// ---- Shared field groups ----

struct RoomOptions {
  // 0 means as many as the relay allows (its maxPlayersPerRoom setting).
  uint8_t maxPlayers = 4;
  // Listed in the lobby and picked by join-random.
  bool visible = true;
  // Accepts new players.
  bool open = true;
  // A player who leaves for good takes their buffered calls, objects and view ownership with them.
  bool cleanupOnLeave = true;
  // The host's level loads reach every player and late joiners get the current level.
  bool sceneSync = true;
  // How long a disconnected player keeps their slot and can rejoin; 0 removes them at once.
  int32_t playerTtlMs = 0;
  // How long the room outlives its last active player; 0 removes it at once.
  int32_t emptyRoomTtlMs = 0;
  PropertyTable properties{};
  // Names of the properties shown in the lobby's room list and matched by join-random.
  std::vector<std::string> lobbyProperties{};

  bool operator==(const RoomOptions&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) {
    a(s.maxPlayers, s.visible, s.open, s.cleanupOnLeave, s.sceneSync, s.playerTtlMs, s.emptyRoomTtlMs,
      s.properties, s.lobbyProperties);
  }
};

struct PlayerInfo {
  int32_t actor = 0;
  std::string nickname{};
  PropertyTable properties{};
  // Disconnected but still holding the slot until the player time-to-live runs out.
  bool inactive = false;

  bool operator==(const PlayerInfo&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.actor, s.nickname, s.properties, s.inactive); }
};

struct RoomListEntry {
  std::string name{};
  bool open = true;
  bool visible = true;
  // The room is gone or no longer listed; drop it from the list.
  bool removed = false;
  uint8_t playerCount = 0;
  uint8_t maxPlayers = 0;
  // Only the room's lobby-listed properties.
  PropertyTable properties{};

  bool operator==(const RoomListEntry&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) {
    a(s.name, s.open, s.visible, s.removed, s.playerCount, s.maxPlayers, s.properties);
  }
};

// A view whose owner differs from the actor whose id range it is in.
struct ViewOwner {
  int32_t viewId = 0;
  int32_t owner = 0;

  bool operator==(const ViewOwner&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId, s.owner); }
};

struct InstantiateData {
  std::string resource{};
  Vec3 position{};
  Quat rotation{};
  uint8_t group = 0;
  ValueList data{};
  // The object's views; the first is its root and names it in Destroy.
  std::vector<int32_t> viewIds{};

  bool operator==(const InstantiateData&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) {
    a(s.resource, s.position, s.rotation, s.group, s.data, s.viewIds);
  }
};

// ---- Connection ----

// Must be the first message. Layout frozen: version first, so any relay can read it.
struct Hello {
  static constexpr MessageType kType = MessageType::Hello;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "Hello";
  uint32_t protocolVersion = 0;
  std::string appId{};
  std::string nickname{};
  bool operator==(const Hello&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.protocolVersion, s.appId, s.nickname); }
};

// The relay's last word before it disconnects. Layout frozen.
struct Goodbye {
  static constexpr MessageType kType = MessageType::Goodbye;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "Goodbye";
  DisconnectReason reason = DisconnectReason::ShuttingDown;
  std::string detail{};
  bool operator==(const Goodbye&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.reason, s.detail); }
};

struct Welcome {
  static constexpr MessageType kType = MessageType::Welcome;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "Welcome";
  uint32_t clientId = 0;
  uint32_t protocolVersion = 0;
  bool operator==(const Welcome&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.clientId, s.protocolVersion); }
};

struct OperationFailed {
  static constexpr MessageType kType = MessageType::OperationFailed;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "OperationFailed";
  MessageType request = MessageType::Hello;
  ErrorCode code = ErrorCode::Ok;
  std::string detail{};
  bool operator==(const OperationFailed&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.request, s.code, s.detail); }
};

// ---- Lobby ----

struct JoinLobby {
  static constexpr MessageType kType = MessageType::JoinLobby;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "JoinLobby";
  bool operator==(const JoinLobby&) const = default;
  template <class A, class S> static void Fields(A&, S&) {}
};

struct LeaveLobby {
  static constexpr MessageType kType = MessageType::LeaveLobby;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "LeaveLobby";
  bool operator==(const LeaveLobby&) const = default;
  template <class A, class S> static void Fields(A&, S&) {}
};

// Joining the lobby answers with one or more of these, the first with replace set. Later ones carry
// only the rooms that changed.
struct RoomListUpdate {
  static constexpr MessageType kType = MessageType::RoomListUpdate;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "RoomListUpdate";
  bool replace = false;
  std::vector<RoomListEntry> rooms{};
  bool operator==(const RoomListUpdate&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.replace, s.rooms); }
};

// ---- Rooms ----

// An empty name asks the relay to pick a unique one.
struct CreateRoom {
  static constexpr MessageType kType = MessageType::CreateRoom;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "CreateRoom";
  std::string name{};
  RoomOptions options{};
  bool operator==(const CreateRoom&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.name, s.options); }
};

struct JoinRoom {
  static constexpr MessageType kType = MessageType::JoinRoom;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "JoinRoom";
  std::string name{};
  bool operator==(const JoinRoom&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.name); }
};

// Takes back an inactive slot; the token came in that player's RoomJoined.
struct RejoinRoom {
  static constexpr MessageType kType = MessageType::RejoinRoom;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "RejoinRoom";
  std::string name{};
  int32_t actor = 0;
  uint64_t token = 0;
  bool operator==(const RejoinRoom&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.name, s.actor, s.token); }
};

// Picks an open, visible, not full room whose lobby-listed properties hold every expected value.
struct JoinRandomRoom {
  static constexpr MessageType kType = MessageType::JoinRandomRoom;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "JoinRandomRoom";
  PropertyTable expected{};
  // 0 matches any size.
  uint8_t maxPlayers = 0;
  bool operator==(const JoinRandomRoom&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.expected, s.maxPlayers); }
};

struct JoinOrCreateRoom {
  static constexpr MessageType kType = MessageType::JoinOrCreateRoom;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "JoinOrCreateRoom";
  std::string name{};
  RoomOptions options{};
  bool operator==(const JoinOrCreateRoom&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.name, s.options); }
};

struct LeaveRoom {
  static constexpr MessageType kType = MessageType::LeaveRoom;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "LeaveRoom";
  // Keep the slot for the room's player time-to-live so the player can rejoin.
  bool stayInactive = false;
  bool operator==(const LeaveRoom&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.stayInactive); }
};

// Everything a player needs on entering a room. Buffered calls and objects follow it in order.
struct RoomJoined {
  static constexpr MessageType kType = MessageType::RoomJoined;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "RoomJoined";
  std::string name{};
  // Current state: open, visible and properties as they are now.
  RoomOptions options{};
  std::vector<PlayerInfo> players{};
  std::vector<ViewOwner> movedViews{};
  int32_t actor = 0;
  int32_t host = 0;
  // Last level the host loaded, -1 if none.
  int32_t level = -1;
  // Secret to this player: proves who is rejoining. Never shown to others.
  uint64_t rejoinToken = 0;
  bool created = false;
  bool operator==(const RoomJoined&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) {
    a(s.name, s.options, s.players, s.movedViews, s.actor, s.host, s.level, s.rejoinToken, s.created);
  }
};

struct RoomLeft {
  static constexpr MessageType kType = MessageType::RoomLeft;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "RoomLeft";
  bool operator==(const RoomLeft&) const = default;
  template <class A, class S> static void Fields(A&, S&) {}
};

// A None value removes the key.
struct SetRoomProperties {
  static constexpr MessageType kType = MessageType::SetRoomProperties;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "SetRoomProperties";
  PropertyTable changes{};
  bool operator==(const SetRoomProperties&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.changes); }
};

// Host only.
struct SetRoomState {
  static constexpr MessageType kType = MessageType::SetRoomState;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "SetRoomState";
  bool open = true;
  bool visible = true;
  bool operator==(const SetRoomState&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.open, s.visible); }
};

// Sets the sender's own properties. A None value removes the key.
struct SetPlayerProperties {
  static constexpr MessageType kType = MessageType::SetPlayerProperties;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "SetPlayerProperties";
  PropertyTable changes{};
  bool operator==(const SetPlayerProperties&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.changes); }
};

struct PlayerJoined {
  static constexpr MessageType kType = MessageType::PlayerJoined;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "PlayerJoined";
  PlayerInfo player{};
  bool rejoined = false;
  bool operator==(const PlayerJoined&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.player, s.rejoined); }
};

struct PlayerLeft {
  static constexpr MessageType kType = MessageType::PlayerLeft;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "PlayerLeft";
  int32_t actor = 0;
  // Still holds the slot and may rejoin; a second PlayerLeft without it follows if they never do.
  bool inactive = false;
  bool operator==(const PlayerLeft&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.actor, s.inactive); }
};

struct HostChanged {
  static constexpr MessageType kType = MessageType::HostChanged;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "HostChanged";
  int32_t host = 0;
  bool operator==(const HostChanged&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.host); }
};

struct RoomPropertiesChanged {
  static constexpr MessageType kType = MessageType::RoomPropertiesChanged;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "RoomPropertiesChanged";
  int32_t by = 0;
  PropertyTable changes{};
  bool operator==(const RoomPropertiesChanged&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.by, s.changes); }
};

struct RoomStateChanged {
  static constexpr MessageType kType = MessageType::RoomStateChanged;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "RoomStateChanged";
  bool open = true;
  bool visible = true;
  bool operator==(const RoomStateChanged&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.open, s.visible); }
};

struct PlayerPropertiesChanged {
  static constexpr MessageType kType = MessageType::PlayerPropertiesChanged;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "PlayerPropertiesChanged";
  int32_t actor = 0;
  PropertyTable changes{};
  bool operator==(const PlayerPropertiesChanged&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.actor, s.changes); }
};

// ---- Events, remote calls and objects ----

struct RaiseEvent {
  static constexpr MessageType kType = MessageType::RaiseEvent;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "RaiseEvent";
  uint8_t code = 0;
  EventTarget target = EventTarget::Others;
  ValueList payload{};
  bool operator==(const RaiseEvent&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.code, s.target, s.payload); }
};

// The sender is written by the relay from the connection the event came on.
struct RoomEvent {
  static constexpr MessageType kType = MessageType::RoomEvent;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "RoomEvent";
  int32_t sender = 0;
  uint8_t code = 0;
  ValueList payload{};
  bool operator==(const RoomEvent&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.sender, s.code, s.payload); }
};

// Carries no sender: the relay stamps it.
struct CallRemote {
  static constexpr MessageType kType = MessageType::CallRemote;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "CallRemote";
  int32_t viewId = 0;
  std::string method{};
  RpcTarget target = RpcTarget::Others;
  ValueList args{};
  bool operator==(const CallRemote&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId, s.method, s.target, s.args); }
};

struct RemoteCall {
  static constexpr MessageType kType = MessageType::RemoteCall;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "RemoteCall";
  int32_t sender = 0;
  int32_t viewId = 0;
  std::string method{};
  ValueList args{};
  bool operator==(const RemoteCall&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.sender, s.viewId, s.method, s.args); }
};

// View ids must lie in the sender's range. Always buffered; the sender created it locally already.
struct Instantiate {
  static constexpr MessageType kType = MessageType::Instantiate;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "Instantiate";
  InstantiateData object{};
  bool operator==(const Instantiate&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.object); }
};

struct Instantiated {
  static constexpr MessageType kType = MessageType::Instantiated;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "Instantiated";
  int32_t owner = 0;
  InstantiateData object{};
  bool operator==(const Instantiated&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.owner, s.object); }
};

// Names an object by its root view id. Allowed for the object's controller and the host.
struct Destroy {
  static constexpr MessageType kType = MessageType::Destroy;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "Destroy";
  int32_t viewId = 0;
  bool operator==(const Destroy&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId); }
};

struct Destroyed {
  static constexpr MessageType kType = MessageType::Destroyed;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "Destroyed";
  int32_t by = 0;
  int32_t viewId = 0;
  bool operator==(const Destroyed&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.by, s.viewId); }
};

// ---- View ownership ----

// Forwarded to the view's current controller, who may answer with TransferOwnership.
struct RequestOwnership {
  static constexpr MessageType kType = MessageType::RequestOwnership;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "RequestOwnership";
  int32_t viewId = 0;
  bool operator==(const RequestOwnership&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId); }
};

struct OwnershipRequested {
  static constexpr MessageType kType = MessageType::OwnershipRequested;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "OwnershipRequested";
  int32_t viewId = 0;
  int32_t requester = 0;
  bool operator==(const OwnershipRequested&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId, s.requester); }
};

// Allowed for the view's controller.
struct TransferOwnership {
  static constexpr MessageType kType = MessageType::TransferOwnership;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "TransferOwnership";
  int32_t viewId = 0;
  int32_t newOwner = 0;
  bool operator==(const TransferOwnership&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId, s.newOwner); }
};

struct OwnershipChanged {
  static constexpr MessageType kType = MessageType::OwnershipChanged;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "OwnershipChanged";
  int32_t viewId = 0;
  int32_t owner = 0;
  int32_t previousOwner = 0;
  bool operator==(const OwnershipChanged&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId, s.owner, s.previousOwner); }
};

// ---- Scene ----

// Host only, in rooms with scene sync on.
struct LoadLevel {
  static constexpr MessageType kType = MessageType::LoadLevel;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "LoadLevel";
  int32_t level = 0;
  bool operator==(const LoadLevel&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.level); }
};

struct LevelChanged {
  static constexpr MessageType kType = MessageType::LevelChanged;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "LevelChanged";
  int32_t level = 0;
  bool operator==(const LevelChanged&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.level); }
};

// ---- State streams (unreliable, sequenced) ----

// Only the view's controller may stream it; stale sequence numbers are dropped.
struct StateUpdate {
  static constexpr MessageType kType = MessageType::StateUpdate;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr Channel kChannel = Channel::Stream;
  static constexpr std::string_view kName = "StateUpdate";
  int32_t viewId = 0;
  uint16_t sequence = 0;
  ValueList values{};
  bool operator==(const StateUpdate&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId, s.sequence, s.values); }
};

struct StreamUpdate {
  static constexpr MessageType kType = MessageType::StreamUpdate;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr Channel kChannel = Channel::Stream;
  static constexpr std::string_view kName = "StreamUpdate";
  int32_t sender = 0;
  int32_t viewId = 0;
  uint16_t sequence = 0;
  ValueList values{};
  bool operator==(const StreamUpdate&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.sender, s.viewId, s.sequence, s.values); }
};

// ---- Refusals ----

// A remote call the relay would not deliver or keep, told to its sender in place of OperationFailed,
// so that the caller knows which of its calls it was.
struct CallRefused {
  static constexpr MessageType kType = MessageType::CallRefused;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "CallRefused";
  int32_t viewId = 0;
  std::string method{};
  ErrorCode code = ErrorCode::Ok;
  std::string detail{};
  bool operator==(const CallRefused&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.viewId, s.method, s.code, s.detail); }
};

// ---- A relay run as a cluster ----

// The master server's answer to a way into a room: the room lives on this game server, and the ticket
// lets this player in there, once and for a short while. The client goes there, presents the ticket
// and asks again, for the room named here (join-random's pick, or the name a create was given).
struct GoToGameServer {
  static constexpr MessageType kType = MessageType::GoToGameServer;
  static constexpr Direction kDirection = Direction::ToClient;
  static constexpr std::string_view kName = "GoToGameServer";
  std::string address{};
  uint16_t port = 0;
  std::string room{};
  // Opaque to the client: signed by the master for the game server.
  std::vector<uint8_t> ticket{};
  // Whether the ticket lets the client create the room there (it does not exist yet).
  bool create = false;
  bool operator==(const GoToGameServer&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.address, s.port, s.room, s.ticket, s.create); }
};

// A game server's first request after the Hello: the master's ticket for the room the client comes
// for. A refused ticket is answered OperationFailed{PresentTicket, ticket_refused}.
struct PresentTicket {
  static constexpr MessageType kType = MessageType::PresentTicket;
  static constexpr Direction kDirection = Direction::ToRelay;
  static constexpr std::string_view kName = "PresentTicket";
  std::vector<uint8_t> ticket{};
  bool operator==(const PresentTicket&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.ticket); }
};

// In MessageType order (checked in messages.cpp).
using Message =
    std::variant<Hello, Goodbye, Welcome, OperationFailed, JoinLobby, LeaveLobby, RoomListUpdate, CreateRoom,
                 JoinRoom, RejoinRoom, JoinRandomRoom, JoinOrCreateRoom, LeaveRoom, RoomJoined, RoomLeft,
                 SetRoomProperties, SetRoomState, SetPlayerProperties, PlayerJoined, PlayerLeft, HostChanged,
                 RoomPropertiesChanged, RoomStateChanged, PlayerPropertiesChanged, RaiseEvent, RoomEvent,
                 CallRemote, RemoteCall, Instantiate, Instantiated, Destroy, Destroyed, RequestOwnership,
                 OwnershipRequested, TransferOwnership, OwnershipChanged, LoadLevel, LevelChanged, StateUpdate,
                 StreamUpdate, CallRefused, GoToGameServer, PresentTicket>;

template <class M> constexpr Channel ChannelOf() {
  if constexpr (requires { M::kChannel; }) {
    return M::kChannel;
  } else {
    return Channel::Reliable;
  }
}

std::string_view MessageTypeName(MessageType type);
MessageType TypeOf(const Message& message);
Direction DirectionOf(const Message& message);
Channel ChannelOf(const Message& message);

}  // namespace net
