#pragma once
// The string-table keys of every word the lobby writes at run time, each named once; the words are
// in assets/Localization/, shown with localization::Show (a "{0}" stands for the name or number given).
#include <string_view>

namespace lobby_texts {

inline constexpr std::string_view kReady = "lobby.ready";
inline constexpr std::string_view kNotReady = "lobby.notReady";
inline constexpr std::string_view kJoin = "lobby.join";
inline constexpr std::string_view kFull = "lobby.full";
// The player row's name label until the row is registered.
inline constexpr std::string_view kWaitingPlayer = "lobby.waitingPlayer";
inline constexpr std::string_view kKicked = "lobby.kicked";
inline constexpr std::string_view kYouAreHost = "lobby.youAreHost";
inline constexpr std::string_view kNoRooms = "lobby.noRooms";
inline constexpr std::string_view kTypeNickname = "lobby.typeNickname";
inline constexpr std::string_view kBadPort = "lobby.badPort";
inline constexpr std::string_view kNeedTwoPlayers = "lobby.needTwoPlayers";
// With a value: the client state, the nickname, the new host, the disconnect cause.
inline constexpr std::string_view kConnectionStatus = "lobby.connectionStatus";
inline constexpr std::string_view kPlayerLine = "lobby.playerLine";
inline constexpr std::string_view kKickQuestion = "lobby.kickQuestion";
inline constexpr std::string_view kHostChanged = "lobby.hostChanged";
inline constexpr std::string_view kDisconnected = "lobby.disconnected";
// The cause, and the relay address that did not answer.
inline constexpr std::string_view kDisconnectedNoRelay = "lobby.disconnectedNoRelay";
// "{0} / {1}": players in a room, and how many it takes.
inline constexpr std::string_view kPlayerCount = "lobby.playerCount";
// A request the relay or the client refused, with why.
inline constexpr std::string_view kQuickMatchRefused = "lobby.quickMatchRefused";
inline constexpr std::string_view kCreateRefused = "lobby.createRefused";
inline constexpr std::string_view kJoinRefused = "lobby.joinRefused";
// A request the client would not even send, with the connection's state: offline, or still busy.
inline constexpr std::string_view kQuickMatchNotNow = "lobby.quickMatchNotNow";
inline constexpr std::string_view kCreateNotNow = "lobby.createNotNow";
// Hosting a relay in the game: the addresses others enter, a mistyped address or port, a failure.
inline constexpr std::string_view kHosting = "lobby.hosting";
inline constexpr std::string_view kBadAddress = "lobby.badAddress";
inline constexpr std::string_view kHostFailed = "lobby.hostFailed";
inline constexpr std::string_view kNoRelay = "lobby.noRelay";

}  // namespace lobby_texts
