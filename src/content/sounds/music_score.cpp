/*
 * Turns a tune's text into timed notes in one pass: ReadScore cuts out the tokens, MidiOf tells
 * note names from the rest, and each token moves the clock on by one sixteenth.
 */
#include "content/sounds/music_score.hpp"

#include <cctype>
#include <optional>

namespace content::music {
namespace {

// Octaves start at C, and C4 is 60: "E5" gives 12 * (5 + 1) + 4 = 76 and "Bb5" gives 82.
std::optional<int> MidiOf(std::string_view token) {
  constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[letter - 'A'];
  size_t at = 1;
  if (token[at] == '#') {
    ++semitone;
    ++at;
  } else if (token[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[at]))) return std::nullopt;
  return 12 * (token[at] - '0' + 1) + semitone;
}

}  // namespace

// "E5 - . D5" gives {0, 2, 76} and {3, 1, 74}.
std::vector<ScoreNote> ReadScore(std::string_view text) {
  std::vector<ScoreNote> notes;
  bool holding = false;
  int step = 0;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '|')) ++at;
    if (at == text.size()) break;
    size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '|') ++end;
    const std::string_view token = text.substr(at, end - at);
    at = end;
    if (token == "-") {
      // With no note sounding, at the start or after a rest, a '-' just passes a step; without the
      // test, back() could run on an empty vector.
      if (holding) ++notes.back().length;
    } else if (const auto midi = MidiOf(token)) {
      notes.push_back({step, 1, *midi});
      holding = true;
    } else {
      holding = false;
    }
    ++step;
  }
  return notes;
}

}  // namespace content::music
