#pragma once
// Every word the lobby shows, in one place, so that a translation has one file to cover. Texts that
// take a value are built by the functions beside them.
#include <string>
#include <string_view>

namespace lobby_texts {

inline constexpr std::string_view kReady = "Ready";
inline constexpr std::string_view kNotReady = "Not Ready";
inline constexpr std::string_view kJoin = "Join";
inline constexpr std::string_view kFull = "Full";
// The player row's name label until the row is registered.
inline constexpr std::string_view kWaitingPlayer = "Waiting Player...";
inline constexpr std::string_view kKicked = "You Have Been Kicked From The Server!";
inline constexpr std::string_view kYouAreHost = "You are the host now";
inline constexpr std::string_view kNoRooms = "No open rooms yet: create one, or wait for one to open";
inline constexpr std::string_view kTypeNickname = "Type a nickname to play online";
inline constexpr std::string_view kBadPort = "Port: a number from 0 (any free port) to 65535";
inline constexpr std::string_view kNeedTwoPlayers = "The race starts with two players or more, all ready";

inline std::string ConnectionStatus(std::string_view state) { return "Connection Status: " + std::string(state); }
inline std::string PlayerLine(std::string_view nickname) { return "Player: " + std::string(nickname); }
inline std::string KickQuestion(std::string_view nickname) { return "Kick Player " + std::string(nickname) + "?"; }
inline std::string HostChanged(std::string_view nickname) {
  return "Master client changed to " + std::string(nickname);
}
inline std::string Disconnected(std::string_view cause) {
  return "Disconnected from server! Reason: " + std::string(cause);
}
inline std::string PlayerCount(int current, int maximum) {
  return std::to_string(current) + " / " + std::to_string(maximum);
}
inline std::string RoomRefused(std::string_view what, std::string_view why) {
  return std::string(what) + " refused: " + std::string(why);
}
inline std::string Hosting(std::string_view addresses) {
  return "Hosting here. Others on your network enter " + std::string(addresses);
}
inline std::string BadAddress(std::string_view typed) {
  return "Relay address: HOST:PORT, such as 192.168.1.5:5055, not '" + std::string(typed) + "'";
}
inline std::string HostFailed(std::string_view why) { return "Cannot host here: " + std::string(why); }
inline std::string NoRelay(std::string_view address) {
  return "No relay answers at " + std::string(address) + ": host one here, or enter another address";
}

}  // namespace lobby_texts
