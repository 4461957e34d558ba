/*
 * Checks and cleans UTF-8 names in two ways: CheckName refuses a name and reports the reason,
 * while ShownName keeps what it can and drops the rest. Both walk the text by code point through
 * CodePointAt, whose length output moves the loop on, and both ask IsHidden, so what one refuses
 * as Control the other removes. Excerpt cuts the output of ShownName, never the raw input.
 */
#include "platform/network/protocol/names.hpp"

#include "platform/network/protocol/utf8.hpp"

namespace net {
namespace {

constexpr size_t kExcerptCharacters = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point starting at `text[i]` of well-formed UTF-8, and its length in bytes.
char32_t CodePointAt(std::string_view text, size_t i, size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > text.size()) {
    length = 1;
    return 0xFFFD;
  }
  // The mask strips the length bits from the lead byte. For C3 A9 the length is 2, 0x7F >> 2 is
  // 0x1F, the lead gives 3, and (3 << 6) | 0x29 is U+00E9.
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return point;
}

// C0 and C1 controls, DEL, and the bidirectional formatting characters: the marks (U+200E, U+200F,
// U+061C), the embeddings and overrides (U+202A..U+202E) and the isolates (U+2066..U+2069).
bool IsHidden(char32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x061C || point == 0x200E ||
         point == 0x200F || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

std::string_view TrimmedName(std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  return name;
}

NameProblem CheckName(std::string_view name, size_t maxCharacters) {
  if (name.empty()) return NameProblem::Empty;
  // Must come before the loop, since CodePointAt trusts the lead byte for the length.
  if (!IsValidUtf8(name)) return NameProblem::NotText;
  size_t characters = 0;
  for (size_t i = 0, length = 0; i < name.size(); i += length) {
    if (IsHidden(CodePointAt(name, i, length))) return NameProblem::Control;
    ++characters;
  }
  return characters > maxCharacters ? NameProblem::TooLong : NameProblem::None;
}

std::string NameProblemText(NameProblem problem, size_t maxCharacters) {
  switch (problem) {
    case NameProblem::None: return "is fine";
    case NameProblem::Empty: return "is empty";
    case NameProblem::NotText: return "is not UTF-8 text";
    case NameProblem::Control: return "holds control or direction-changing characters";
    case NameProblem::TooLong: return "is longer than " + std::to_string(maxCharacters) + " characters";
  }
  return "is not a name";
}

std::string ShownName(std::string_view received) {
  std::string shown;
  shown.reserve(received.size());
  const bool text = IsValidUtf8(received);
  for (size_t i = 0, length = 0; i < received.size(); i += length) {
    const auto byte = static_cast<unsigned char>(received[i]);
    // One malformed byte anywhere makes the whole text fall back to ASCII: every byte from 0x80 up
    // is dropped, including those of well-formed characters.
    if (!text && byte >= 0x80) {
      length = 1;
      continue;
    }
    if (!IsHidden(CodePointAt(received, i, length))) shown.append(received.substr(i, length));
  }
  return shown;
}

std::string Excerpt(std::string_view value) {
  const std::string shown = ShownName(value);
  size_t characters = 0, end = 0;
  // Each round takes a lead byte and its continuation bytes, so the cut never splits a character.
  while (end < shown.size() && characters < kExcerptCharacters) {
    ++end;
    while (end < shown.size() && IsContinuation(static_cast<unsigned char>(shown[end]))) ++end;
    ++characters;
  }
  return end < shown.size() ? shown.substr(0, end) + "..." : shown;
}

}  // namespace net
