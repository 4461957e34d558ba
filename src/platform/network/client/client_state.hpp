#pragma once
// Where the client is on its way from offline to a room (ClientStateMachine moves it, by the table in
// client_state_machine.cpp), and why a connection ended, with the names the status line and the
// disconnect message show.
#include <cstdint>
#include <string_view>

#include "platform/network/client/types.hpp"

namespace network {

enum class ClientState : uint8_t {
  Disconnected,
  ConnectingToMaster,  // transport and handshake under way
  ConnectedToMaster,   // welcomed; neither in the lobby nor in a room
  JoiningLobby,
  JoinedLobby,
  Joining,  // a create or join request is waiting for its answer
  Joined,   // in a room
  // A cluster's master server sent the client to the game server that holds its room: connecting
  // there, to present the master's ticket and ask again (Joining once the game server welcomes it).
  ConnectingToGameServer,
  // The link to the relay was lost in a room: trying to connect again and take the slot back, the
  // room and its objects kept meanwhile.
  Reconnecting,
  Leaving,
  Disconnecting,
};

// A connection, or an attempt at one, that Disconnect would end: any state but the last two.
constexpr bool CanDisconnect(ClientState state) {
  return state != ClientState::Disconnected && state != ClientState::Disconnecting;
}

// "Disconnected", "ConnectingToMaster", ...: the enumerator's own name.
std::string_view ClientStateName(ClientState state);
// "ShuttingDown", "ConnectionLost", "WrongAppId", ...: the enumerator's own name.
std::string_view DisconnectCauseName(DisconnectCause cause);

}  // namespace network
