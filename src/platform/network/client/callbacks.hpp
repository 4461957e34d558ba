#pragma once
// What a component implements to hear from the network client. Each interface's hooks do nothing by
// default, so a component overrides only what it reacts to. Targets are registered with
// NetworkClient::AddCallbackTarget, which picks up every interface the target implements. Every hook
// runs on the engine's main thread during the client's per-frame dispatch.
#include <string_view>
#include <vector>

#include "platform/network/client/player.hpp"
#include "platform/network/client/room.hpp"
#include "platform/network/client/types.hpp"

namespace network {

class NetworkView;

class ConnectionCallbacks {
 public:
  virtual ~ConnectionCallbacks() = default;
  // The relay accepted this client; lobby and room requests can follow.
  virtual void OnConnectedToMaster() {}
  // Also when a connection attempt fails, with ConnectFailed. A room the client was in is gone with
  // the connection (its objects too); OnLeftRoom is not called for it.
  virtual void OnDisconnected(DisconnectCause cause) {}
  // The link to the relay was lost in a room; the client tries to get back into it for the settings'
  // reconnectSeconds, keeping the room and its objects. OnReconnected follows, or OnDisconnected.
  virtual void OnReconnecting(DisconnectCause cause) {}
  // Back in the same room as the same actor.
  virtual void OnReconnected() {}
};

class LobbyCallbacks {
 public:
  virtual ~LobbyCallbacks() = default;
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  // The rooms that changed; removed ones have `removed` set. Right after joining: the whole list.
  virtual void OnRoomListUpdate(const std::vector<RoomInfo>& changed) {}
};

class MatchmakingCallbacks {
 public:
  virtual ~MatchmakingCallbacks() = default;
  // Creating a room calls OnCreatedRoom, then OnJoinedRoom.
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(ErrorCode code, std::string_view message) {}
  virtual void OnJoinedRoom() {}
  // A named join, a join-or-create or a rejoin was refused.
  virtual void OnJoinRoomFailed(ErrorCode code, std::string_view message) {}
  virtual void OnJoinRandomFailed(ErrorCode code, std::string_view message) {}
  virtual void OnLeftRoom() {}
};

class InRoomCallbacks {
 public:
  virtual ~InRoomCallbacks() = default;
  virtual void OnPlayerEnteredRoom(const Player& player) {}
  // Also when the player only went inactive (player.isInactive tells).
  virtual void OnPlayerLeftRoom(const Player& player) {}
  virtual void OnRoomPropertiesUpdate(const PropertyTable& changed) {}
  virtual void OnPlayerPropertiesUpdate(const Player& player, const PropertyTable& changed) {}
  virtual void OnHostChanged(const Player& newHost) {}
};

class OwnershipCallbacks {
 public:
  virtual ~OwnershipCallbacks() = default;
  // Another player asks for a view this client controls; answer with view.TransferOwnership.
  virtual void OnOwnershipRequest(NetworkView& view, const Player& requester) {}
  // `previousOwner` is an actor number (0: the scene) who may have left the room already.
  virtual void OnOwnershipTransferred(NetworkView& view, int32_t previousOwner) {}
};

}  // namespace network
