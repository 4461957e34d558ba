#pragma once
// The rules for a name other players see: a nickname or a room name. One rule for what a player
// types (the lobby, the command line), what the relay takes in every Hello and CreateRoom, and
// what a game shows of a name it received. A name is trimmed of blanks at its ends, holds at least
// one character and at most its field's, is well-formed UTF-8, and holds no control character and no
// bidirectional formatting character (an override, embedding, isolate or mark could make a name
// pass for another or turn the text around it backwards).
#include <cstddef>
#include <string>
#include <string_view>

namespace net {

inline constexpr size_t kMaxNicknameCharacters = 16;
inline constexpr size_t kMaxRoomNameCharacters = 24;

enum class NameProblem { None, Empty, NotText, Control, TooLong };

// `name` without the spaces and tabs at its ends.
std::string_view TrimmedName(std::string_view name);
// What keeps the already trimmed `name` from a field of `maxCharacters`, or None.
NameProblem CheckName(std::string_view name, size_t maxCharacters);
// "is empty", "is not UTF-8 text", "holds control or direction-changing characters", "is longer
// than N characters": the end of a refusal that names its field first.
std::string NameProblemText(NameProblem problem, size_t maxCharacters);

// A received name as a game shows it: its control and bidirectional formatting characters removed
// (and any byte that is not UTF-8 text).
std::string ShownName(std::string_view received);
// A bad value quoted in a refusal: shown as ShownName shows it, at most its first 64 characters,
// with "..." where it was cut.
std::string Excerpt(std::string_view value);

}  // namespace net
