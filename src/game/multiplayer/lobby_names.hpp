#pragma once
// The names a player types in the lobby (a nickname, a room name), made fit to show to others:
// spaces trimmed at both ends, at most a fixed number of characters, no control characters, and
// well-formed UTF-8. A refusal says why, in words the player can act on.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lobby_names {

inline constexpr size_t kMaxNicknameCharacters = 16;
inline constexpr size_t kMaxRoomNameCharacters = 24;

// The trimmed name, or nothing with `why` set ("Nickname: at most 16 characters").
// `what` names the field in the reason.
std::optional<std::string> Checked(std::string_view typed, size_t maxCharacters, std::string_view what,
                                   std::string& why);

}  // namespace lobby_names
