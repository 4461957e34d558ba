#pragma once
// How the client's state moves. NetworkClient says what happened (an event); one table of allowed
// moves (client_state_machine.cpp) says where that leads from where the client stands, and
// ClientStateMachine::Transition is the one place that writes the state.
//
// A move the table lacks is a fault in the client's own code, never in what the relay sent (the
// handlers drop answers that come too late before they get here): it is refused with an error line,
// the state stays as it was, and a debug build stops on the spot so the fault is found where it is.
#include <cstdint>

#include "platform/network/client/client_state.hpp"

namespace network {

// What happened, as far as the client's state cares.
enum class ClientStateEvent : uint8_t {
  Connect,            // Connect or ConnectUsingSettings started a connection
  Welcomed,           // the relay accepted the handshake
  JoinLobby,          // JoinLobby was sent
  LobbyJoined,        // the lobby's first room list arrived
  LobbyRefused,       // the relay refused JoinLobby
  LeaveLobby,         // LeaveLobby was sent (the relay does not answer it)
  JoinRoom,           // a way into a room was sent: create, join, join random, join or create, rejoin
  RoomJoined,         // the relay put the client in a room, or gave its slot back after reconnecting
  JoinFailed,         // the relay refused the way into a room
  JoinFailedInLobby,  // the same, asked for from the lobby, which the client is still in
  LeaveRoom,          // LeaveRoom was sent
  LeaveFailed,        // the relay refused LeaveRoom
  RoomLeft,           // the relay took the client out of its room, asked to or not (a kick)
  LinkLost,           // the link to the relay went quiet in a room, and reconnecting is on
  Disconnect,         // Disconnect asked the relay for a graceful end
  Redirected,         // a cluster's master sent the client to a game server for its room
  GameServerWelcomed,  // the game server accepted the handshake; the ticket and the request were sent
  // A room on a game server ended (left, or kicked), or the game server refused the way in: back to
  // the master server
  ReturnToMaster,
  // The connection is over: the relay's goodbye, a failed start, a lost link with no room to go back
  // to, or reconnecting given up.
  ConnectionEnded,
};

// "Connect", "RoomJoined", ...: the enumerator's own name.
std::string_view ClientStateEventName(ClientStateEvent event);

// Whether a refused move stops the program after its error line: in debug builds only, so that a
// release build (and its test run) logs the fault and carries on.
#ifdef NDEBUG
inline constexpr bool kRefusedClientMoveTraps = false;
#else
inline constexpr bool kRefusedClientMoveTraps = true;
#endif

class ClientStateMachine {
 public:
  // A client starts Disconnected; tests start one anywhere to walk the table.
  explicit ClientStateMachine(ClientState start = ClientState::Disconnected) : state_(start) {}

  ClientState state() const { return state_; }
  // Takes the table's move for `event` from the current state, with one information line; a move to
  // where the client already is changes and logs nothing. A move the table lacks is refused.
  void Transition(ClientStateEvent event);

 private:
  ClientState state_;
};

}  // namespace network
