#pragma once
// The game's client of the relay service: connection, lobby, rooms, players, network-instantiated
// objects with their views, remote calls and state streams.
//
// Nothing happens behind the game's back: Service() (the network module's BeginFrame) polls the
// connection and delivers every callback, remote call and stream update on the main thread, then
// sends the state streams that are due.
//
// While not connected every query answers "not connected" (false, empty, actor -1) and every request
// to the relay is refused with a log line, so offline play needs no server. The nickname, the local
// player's properties and the scene-sync switch are local settings and can be set at any time; the
// properties are published on entering a room.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/template.hpp"
#include "platform/network/client/callback_targets.hpp"
#include "platform/network/client/client_state.hpp"
#include "platform/network/client/client_state_machine.hpp"
#include "platform/network/client/message_info.hpp"
#include "platform/network/client/network_settings.hpp"
#include "platform/network/client/player.hpp"
#include "platform/network/client/room.hpp"
#include "platform/network/client/types.hpp"
#include "platform/network/client/view_registry.hpp"
#include "platform/network/protocol/client_connection.hpp"

namespace engine {
class Engine;
}

namespace network {

class NetworkView;

class NetworkClient {
 public:
  // Each connection opens a host from `transports` (the module's, which outlives the client).
  NetworkClient(engine::Engine& engine, const net::ClientTransportFactory& transports);
  ~NetworkClient();
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  // --- connection ---------------------------------------------------------------------------
  // Connects with the settings asset "Network". OnConnectedToMaster or OnDisconnected follows; a
  // connection that cannot even start also ends in OnDisconnected(ConnectFailed).
  bool ConnectUsingSettings();
  bool Connect(const NetworkSettings& settings);
  bool Disconnect();

  ClientState state() const { return state_.state(); }
  std::string_view stateName() const { return ClientStateName(state()); }
  // Welcomed by the relay and not disconnecting.
  bool isConnected() const;
  // Connected, and not between rooms (joining or leaving one).
  bool isConnectedAndReady() const;
  bool inLobby() const { return inLobby_; }
  // Also while reconnecting: the room is kept until the client is back or gives up.
  bool inRoom() const { return room_.has_value(); }
  // Why the last connection ended, naming the relay, for the player's message ("" before any end).
  const std::string& disconnectReason() const { return disconnectReason_; }

  // --- the local player ---------------------------------------------------------------------
  const std::string& nickname() const { return nickname_; }
  // Takes effect at the next connection.
  void SetNickname(std::string nickname);
  // In a room: this player's entry there; otherwise actor -1 with the nickname and properties.
  const Player& localPlayer() const;
  // A change set (None removes a key), kept locally and published to the room when in one.
  void SetLocalPlayerProperties(const PropertyTable& changes);
  bool automaticallySyncScene() const { return automaticallySyncScene_; }
  // When on, the host's level loads are followed, and a room joined loads the host's level.
  void SetAutomaticallySyncScene(bool on) { automaticallySyncScene_ = on; }

  // --- the lobby ----------------------------------------------------------------------------
  bool JoinLobby();
  bool LeaveLobby();
  // The listed rooms by name, while in the lobby.
  const std::map<std::string, RoomInfo, std::less<>>& lobbyRooms() const { return lobbyRooms_; }

  // --- matchmaking --------------------------------------------------------------------------
  // An empty name lets the relay pick one.
  bool CreateRoom(std::string name, const RoomOptions& options = {});
  bool JoinRoom(std::string name);
  // An open, visible, not full room whose lobby-listed properties hold every expected value.
  bool JoinRandomRoom(const PropertyTable& expected = {}, uint8_t maxPlayers = 0);
  bool JoinOrCreateRoom(std::string name, const RoomOptions& options = {});
  // Takes back the slot of the room last left inactive (or lost with the connection).
  bool RejoinRoom();
  // Staying inactive keeps the slot for the room's player time-to-live.
  bool LeaveRoom(bool becomeInactive = true);

  // --- the room -----------------------------------------------------------------------------
  // Null outside a room.
  const Room* room() const { return room_ ? &*room_ : nullptr; }
  // Active players by actor number; empty outside a room.
  std::vector<const Player*> playerList() const;
  const Player* FindPlayer(int32_t actorNumber) const;
  const Player* host() const;
  bool isHost() const;
  bool SetRoomProperties(const PropertyTable& changes);
  // Host only. A closed room takes no new players; an invisible one leaves the lobby's list.
  bool SetRoomOpen(bool open);
  bool SetRoomVisible(bool visible);
  // Loads the scene of `buildIndex` here and, for the host of a room with scene sync, for every
  // player of the room. Outside a room it only loads here.
  bool LoadLevel(int buildIndex);

  // --- objects and views --------------------------------------------------------------------
  // The template at `resourcePath`, built here and owned by the local player; every other player of
  // the room gets a copy. Its views get ids in hierarchy order before its components are created.
  // The interest group and the data travel with the object (the root view's group() and
  // instantiationData()); the relay sends every object to the whole room whatever its group.
  engine::GameObject* Instantiate(std::string_view resourcePath, engine::Vec3 position, engine::Quat rotation,
                                  uint8_t group = 0, ValueList data = {});
  // Destroys a network-instantiated object here and for everyone. Its controller or the host only.
  bool Destroy(engine::GameObject& object);
  NetworkView* FindView(int32_t viewId) const { return views_.Find(viewId); }

  // State stream ticks per second.
  int sendRate() const { return sendRate_; }
  void SetSendRate(int perSecond);

  // --- callbacks ----------------------------------------------------------------------------
  // Registers `target` for every callback interface it implements (callbacks.hpp).
  template <class T> void AddCallbackTarget(T& target) { targets_.Add(target); }
  template <class T> void RemoveCallbackTarget(T& target) { targets_.Remove(target); }

  // The per-frame dispatch: polls the relay, delivers what arrived in order, sends due streams.
  // Events wait while a level load this client started is under way, so that what follows the
  // load finds the new scene's views.
  void Service();

 private:
  friend class NetworkView;

  struct LobbyLeft {};
  using Incoming = std::variant<net::ClientEvent, LobbyLeft>;
  using ViewAssigner =
      std::function<std::string(engine::GameObject& root, const std::vector<NetworkView*>& views)>;

  // Requests (network_client.cpp).
  bool Refuse(std::string_view request, std::string_view why) const;
  bool CheckConnected(std::string_view request) const;
  bool CheckCanMatch(std::string_view request) const;
  bool CheckInRoom(std::string_view request) const;
  template <class M> bool Send(std::string_view request, const M& message);
  bool StartConnection(const NetworkSettings& settings);
  bool OpenSocket(std::string& error);
  void FailConnection(std::string detail);
  void StartLoad(int buildIndex);

  // Incoming (client_dispatch.cpp).
  void Dispatch(Incoming& incoming);
  void Handle(net::Disconnected& event);
  void Handle(net::Welcome& event);
  void Handle(net::OperationFailed& event);
  void Handle(net::RoomListUpdate& event);
  void Handle(net::RoomJoined& event);
  void Handle(net::RoomLeft& event);
  void Handle(net::PlayerJoined& event);
  void Handle(net::PlayerLeft& event);
  void Handle(net::HostChanged& event);
  void Handle(net::RoomPropertiesChanged& event);
  void Handle(net::RoomStateChanged& event);
  void Handle(net::PlayerPropertiesChanged& event);
  void Handle(net::RoomEvent& event);
  void Handle(net::RemoteCall& event);
  void Handle(net::Instantiated& event);
  void Handle(net::Destroyed& event);
  void Handle(net::OwnershipRequested& event);
  void Handle(net::OwnershipChanged& event);
  void Handle(net::LevelChanged& event);
  void Handle(net::StreamUpdate& event);
  void Handle(net::CallRefused& event);
  void Handle(net::GoToGameServer& event);
  // A cluster's game server for the room (client_redirect.cpp).
  void GameServerWelcomed();
  bool AtGameServer() const { return redirect_.has_value(); }
  // Leaves the game server for the master; `thenTell` gives the callbacks once the master is back.
  void ReturnToMaster(std::function<void()> thenTell);
  // Back at the master: the lobby as it was, and the callbacks that waited for the way back.
  void ReturnedToMaster();
  // The callbacks of a refused way into a room, by the request the game asked for.
  void ReportWayInRefused(net::MessageType request, ErrorCode code, const std::string& why);
  // Records a way into a room sent to the master, to ask it again of the game server it names.
  void SentWayIn(net::Message request) { wayIn_ = std::move(request); }
  void LeaveRoomLocally();
  // The room model from what the relay sent on entering (or taking back) a room.
  void TakeRoom(net::RoomJoined& event);
  // Reconnecting after the link to the relay was lost in a room (client_reconnect.cpp).
  bool StartReconnecting(const net::Disconnected& lost);
  void KeepReconnecting();
  void ReconnectAttemptEnded(const net::Disconnected& event);
  void Reconnected();
  void GiveUpReconnecting(const std::string& why);
  // "ADDRESS:PORT" of the relay the client speaks to now: the master, or a cluster's game server.
  std::string RelayName() const;
  // "2.5 s": how long the client has been reconnecting.
  std::string ReconnectingFor() const;

  // Objects, views and streams (client_objects.cpp).
  std::shared_ptr<const engine::Template> LoadTemplate(std::string_view resourcePath) const;
  engine::GameObject* Build(const engine::Template& source, engine::Vec3 position, engine::Quat rotation,
                            const ViewAssigner& assign);
  void RegisterView(NetworkView& view);
  void UnregisterView(const NetworkView& view);
  int32_t OwnerOf(int32_t viewId) const;
  void DestroyNetworkObjects();
  bool SendRpc(const NetworkView& view, std::string_view method, RpcTarget target, ValueList args);
  bool RequestOwnership(const NetworkView& view);
  bool TransferOwnership(const NetworkView& view, int32_t actorNumber);
  MessageInfo InfoFrom(int32_t senderActor, NetworkView* view) const;
  void SendDueStreams();

  struct Reconnect {
    DisconnectCause cause = DisconnectCause::ConnectionLost;
    double startedAt = 0;      // unscaled s
    double nextAttemptAt = 0;  // unscaled s
    int attempts = 0;
  };

  engine::Engine& engine_;
  const net::ClientTransportFactory& transports_;
  std::unique_ptr<net::ClientConnection> connection_;
  // Those of the connection last started, for reconnecting.
  NetworkSettings settings_;
  // Where the client speaks to now: the settings' relay (a cluster's master), or the game server the
  // master sent it to, which is where a lost link reconnects.
  net::Endpoint relay_;
  // In a cluster: the master's redirect to the room's game server, while the client is there.
  std::optional<net::GoToGameServer> redirect_;
  // The last way into a room asked of the master, to ask the game server again.
  std::optional<net::Message> wayIn_;
  // Why a game server refused the ticket, for the refusal of the request that follows it.
  std::optional<std::string> ticketRefusal_;
  // Whether the client was in the lobby when the master sent it away: it goes back there.
  bool lobbyBeforeRedirect_ = false;
  // The callbacks that wait for the master's welcome back (OnLeftRoom, a join refusal).
  std::function<void()> afterReturn_;
  std::optional<Reconnect> reconnect_;
  std::string disconnectReason_;
  // Moved only by its Transition, with the event that happened (client_state_machine.cpp has the table).
  ClientStateMachine state_;
  std::string nickname_;
  Player outsideRoom_;
  bool automaticallySyncScene_ = false;
  bool inLobby_ = false;
  std::map<std::string, RoomInfo, std::less<>> lobbyRooms_;
  std::optional<Room> room_;
  int32_t localActor_ = -1;
  // Views whose owner is not the creator of their id range, as the relay last told.
  std::unordered_map<int32_t, int32_t> movedOwners_;
  ViewRegistry views_;
  CallbackTargets targets_;
  std::deque<Incoming> incoming_;
  std::shared_ptr<engine::SceneLoadOperation> loading_;
  int sendRate_ = 20;
  double nextSendAt_ = 0;
};

template <class M> bool NetworkClient::Send(std::string_view request, const M& message) {
  if (!connection_) return Refuse(request, "not connected");
  const net::SendResult sent = connection_->Send(message);
  switch (sent.status) {
    case net::SendStatus::Sent: return true;
    case net::SendStatus::NotConnected: return Refuse(request, "not connected");
    case net::SendStatus::NotInRoom: return Refuse(request, "not in a room");
    case net::SendStatus::EncodeFailed: break;
  }
  return Refuse(request, "it cannot be encoded (" + std::string(net::CodecErrorName(sent.codec)) + ")");
}

}  // namespace network
