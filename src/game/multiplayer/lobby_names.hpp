#pragma once
// The names a player types in the lobby (a nickname, a room name), held to the rule every name
// others see keeps (platform/network/protocol/names.hpp, which the relay applies too). A refusal
// says why, in words the player can act on.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

namespace lobby_names {

// A field a name is typed into: its length limit and the string-table keys of its refusals, each
// naming the field ("Nickname: at most {0} characters").
struct NameField {
  size_t maxCharacters;
  std::string_view empty, notText, control, tooLong;
};

inline constexpr NameField kNickname{net::kMaxNicknameCharacters, "lobby.nicknameEmpty", "lobby.nicknameNotText", "lobby.nicknameControl",
                                     "lobby.nicknameTooLong"};
inline constexpr NameField kRoomName{net::kMaxRoomNameCharacters, "lobby.roomNameEmpty", "lobby.roomNameNotText", "lobby.roomNameControl",
                                     "lobby.roomNameTooLong"};

// The trimmed name, or nothing with `why` set to the field's refusal.
std::optional<std::string> Checked(std::string_view typed, const NameField& field, localization::Words& why);

}  // namespace lobby_names
