#include "game/multiplayer/lobby_names.hpp"

#include "platform/network/network.hpp"

namespace lobby_names {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// C0 controls, DEL and the C1 controls (U+0080..U+009F, lead byte 0xC2).
bool HasControl(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return true;
  }
  return false;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::optional<std::string> Checked(std::string_view typed, const NameField& field, localization::Words& why) {
  while (!typed.empty() && IsBlank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && IsBlank(typed.back())) typed.remove_suffix(1);
  if (typed.empty()) {
    why = {field.empty};
  } else if (!net::IsValidUtf8(typed)) {
    why = {field.notText};
  } else if (HasControl(typed)) {
    why = {field.control};
  } else if (CountCharacters(typed) > field.maxCharacters) {
    why = {field.tooLong, {std::to_string(field.maxCharacters)}};
  } else {
    return std::string(typed);
  }
  return std::nullopt;
}

}  // namespace lobby_names
