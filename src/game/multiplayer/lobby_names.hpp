#pragma once
// The names a player types in the lobby (a nickname, a room name), made fit to show to others:
// spaces trimmed at both ends, at most a fixed number of characters, no control characters, and
// well-formed UTF-8. A refusal says why, in words the player can act on.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/localization/localization.hpp"

namespace lobby_names {

// A field a name is typed into: its length limit and the string-table keys of its refusals, each
// naming the field ("Nickname: at most {0} characters").
struct NameField {
  size_t maxCharacters;
  std::string_view empty, notText, control, tooLong;
};

inline constexpr NameField kNickname{16, "lobby.nicknameEmpty", "lobby.nicknameNotText", "lobby.nicknameControl",
                                     "lobby.nicknameTooLong"};
inline constexpr NameField kRoomName{24, "lobby.roomNameEmpty", "lobby.roomNameNotText", "lobby.roomNameControl",
                                     "lobby.roomNameTooLong"};

// The trimmed name, or nothing with `why` set to the field's refusal.
std::optional<std::string> Checked(std::string_view typed, const NameField& field, localization::Words& why);

}  // namespace lobby_names
