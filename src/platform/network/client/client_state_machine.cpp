#include "platform/network/client/client_state_machine.hpp"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

#include "platform/engine/log.hpp"

namespace network {
namespace {

using State = ClientState;
using Event = ClientStateEvent;

// A set of states, one bit each.
using States = uint16_t;
constexpr States Bit(State state) { return static_cast<States>(1u << static_cast<unsigned>(state)); }
constexpr States From(std::initializer_list<State> states) {
  States set = 0;
  for (State state : states) set |= Bit(state);
  return set;
}
constexpr States kEveryState = Bit(State::Disconnecting) * 2 - 1;

struct Move {
  Event event;
  States from;
  State to;
};

// Every move the client makes, by event, in the order of the way from offline into a room and out.
// A (state, event) pair that is not here is refused.
constexpr Move kMoves[] = {
    {Event::Connect, From({State::Disconnected}), State::ConnectingToMaster},
    {Event::Welcomed, From({State::ConnectingToMaster}), State::ConnectedToMaster},

    {Event::JoinLobby, From({State::ConnectedToMaster}), State::JoiningLobby},
    {Event::LobbyJoined, From({State::JoiningLobby}), State::JoinedLobby},
    {Event::LobbyRefused, From({State::JoiningLobby}), State::ConnectedToMaster},
    {Event::LeaveLobby, From({State::JoiningLobby, State::JoinedLobby}), State::ConnectedToMaster},
    // A room asked for from the lobby is still on its way; leaving the lobby does not end the wait.
    {Event::LeaveLobby, From({State::Joining}), State::Joining},

    // Matchmaking may start before the lobby's first room list has come.
    {Event::JoinRoom, From({State::ConnectedToMaster, State::JoiningLobby, State::JoinedLobby}), State::Joining},
    {Event::RoomJoined, From({State::Joining, State::Reconnecting}), State::Joined},
    {Event::JoinFailed, From({State::Joining}), State::ConnectedToMaster},
    {Event::JoinFailedInLobby, From({State::Joining}), State::JoinedLobby},

    {Event::LeaveRoom, From({State::Joined}), State::Leaving},
    {Event::LeaveFailed, From({State::Leaving}), State::Joined},
    // The relay does not put a client that leaves a room back in the lobby.
    {Event::RoomLeft, From({State::Joined, State::Leaving}), State::ConnectedToMaster},
    // Disconnecting already: the end of the connection follows.
    {Event::RoomLeft, From({State::Disconnecting}), State::Disconnecting},
    {Event::LinkLost, From({State::Joined}), State::Reconnecting},

    // In a cluster, rooms live on game servers: the master's redirect, the game server's handshake, and
    // the way back to the master once the room is over (or the way in was refused).
    {Event::Redirected, From({State::Joining}), State::ConnectingToGameServer},
    {Event::GameServerWelcomed, From({State::ConnectingToGameServer}), State::Joining},
    {Event::ReturnToMaster, From({State::Joining, State::Joined, State::Leaving}), State::ConnectingToMaster},

    // Reconnecting has no relay to say goodbye to: Disconnect gives up instead (ConnectionEnded).
    {Event::Disconnect,
     From({State::ConnectingToMaster, State::ConnectedToMaster, State::JoiningLobby, State::JoinedLobby,
           State::Joining, State::Joined, State::ConnectingToGameServer, State::Leaving}),
     State::Disconnecting},
    // From Disconnected too: a connection that could not even start still ends with its cause.
    {Event::ConnectionEnded, kEveryState, State::Disconnected},
};

constexpr bool EachPairAtMostOnce() {
  for (size_t i = 0; i < std::size(kMoves); ++i) {
    for (size_t j = i + 1; j < std::size(kMoves); ++j) {
      if (kMoves[i].event == kMoves[j].event && (kMoves[i].from & kMoves[j].from) != 0) return false;
    }
  }
  return true;
}
static_assert(EachPairAtMostOnce(), "a (state, event) pair may lead to one state only");

const Move* FindMove(State from, Event event) {
  for (const Move& move : kMoves) {
    if (move.event == event && (move.from & Bit(from)) != 0) return &move;
  }
  return nullptr;
}

}  // namespace

std::string_view ClientStateEventName(ClientStateEvent event) {
  switch (event) {
    case Event::Connect: return "Connect";
    case Event::Welcomed: return "Welcomed";
    case Event::JoinLobby: return "JoinLobby";
    case Event::LobbyJoined: return "LobbyJoined";
    case Event::LobbyRefused: return "LobbyRefused";
    case Event::LeaveLobby: return "LeaveLobby";
    case Event::JoinRoom: return "JoinRoom";
    case Event::RoomJoined: return "RoomJoined";
    case Event::JoinFailed: return "JoinFailed";
    case Event::JoinFailedInLobby: return "JoinFailedInLobby";
    case Event::LeaveRoom: return "LeaveRoom";
    case Event::LeaveFailed: return "LeaveFailed";
    case Event::RoomLeft: return "RoomLeft";
    case Event::LinkLost: return "LinkLost";
    case Event::Disconnect: return "Disconnect";
    case Event::Redirected: return "Redirected";
    case Event::GameServerWelcomed: return "GameServerWelcomed";
    case Event::ReturnToMaster: return "ReturnToMaster";
    case Event::ConnectionEnded: return "ConnectionEnded";
  }
  return "Unknown";
}

void ClientStateMachine::Transition(ClientStateEvent event) {
  const std::string from(ClientStateName(state_));
  const Move* move = FindMove(state_, event);
  if (move == nullptr) {
    engine::Log().Error("Network: the client cannot move on " + std::string(ClientStateEventName(event)) +
                        " from " + from + "; it stays " + from);
    if constexpr (kRefusedClientMoveTraps) __builtin_trap();
    return;
  }
  if (move->to == state_) return;
  state_ = move->to;
  engine::Log().Info("Network: " + from + " -> " + std::string(ClientStateName(state_)) + " (" +
                     std::string(ClientStateEventName(event)) + ")");
}

}  // namespace network
