/*
 * Turns ClientState and DisconnectCause values into fixed text, with one switch for each enum and
 * no state of its own; ClientStateMachine::Transition and NetworkClient's refusal lines print the
 * state names.
 */
#include "platform/network/client/client_state.hpp"

namespace network {

std::string_view ClientStateName(ClientState state) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a state added to the enum but not here. The returned views refer to string literals and stay
  // valid for the whole run.
  switch (state) {
    case ClientState::Disconnected: return "Disconnected";
    case ClientState::ConnectingToMaster: return "ConnectingToMaster";
    case ClientState::ConnectedToMaster: return "ConnectedToMaster";
    case ClientState::JoiningLobby: return "JoiningLobby";
    case ClientState::JoinedLobby: return "JoinedLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::Joined: return "Joined";
    case ClientState::ConnectingToGameServer: return "ConnectingToGameServer";
    case ClientState::Reconnecting: return "Reconnecting";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
  }
  // Reached only by a value that has no case above, such as a number cast to the enum.
  return "Unknown";
}

std::string_view DisconnectCauseName(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::VersionMismatch: return "VersionMismatch";
    case DisconnectCause::WrongAppId: return "WrongAppId";
    case DisconnectCause::RelayFull: return "RelayFull";
    case DisconnectCause::MalformedMessage: return "MalformedMessage";
    case DisconnectCause::UnexpectedMessage: return "UnexpectedMessage";
    case DisconnectCause::MessageTooLarge: return "MessageTooLarge";
    case DisconnectCause::RateLimited: return "RateLimited";
    case DisconnectCause::HelloTimeout: return "HelloTimeout";
    case DisconnectCause::ShuttingDown: return "ShuttingDown";
    case DisconnectCause::ConnectFailed: return "ConnectFailed";
    case DisconnectCause::ConnectionLost: return "ConnectionLost";
    case DisconnectCause::ClosedByClient: return "ClosedByClient";
    case DisconnectCause::ProtocolError: return "ProtocolError";
    case DisconnectCause::InvalidName: return "InvalidName";
  }
  return "Unknown";
}

}  // namespace network
