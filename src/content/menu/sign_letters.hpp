#pragma once
// The letters the showroom's neon sign can spell, each drawn as a few straight tubes on a grid two
// units wide and four tall (x right, y up from the letter's foot). The sign spells the game's title:
// showroom_stage.cpp checks at compile time that every letter of it is here.
#include <array>
#include <string_view>

namespace content {

struct Tube {
  float x0, y0, x1, y1;
};

struct SignLetter {
  char letter;
  std::array<Tube, 6> tubes;
  int count;
};

inline constexpr float kSignLetterWidth = 2, kSignLetterHeight = 4;  // grid units

inline constexpr SignLetter kSignLetters[] = {
    {'A', {{{0, 0, 1, 4}, {1, 4, 2, 0}, {0.5f, 2, 1.5f, 2}}}, 3},
    {'D', {{{0, 0, 0, 4}, {0, 4, 1.3f, 4}, {1.3f, 4, 2, 3.2f}, {2, 3.2f, 2, 0.8f}, {2, 0.8f, 1.3f, 0}, {1.3f, 0, 0, 0}}}, 6},
    {'E', {{{0, 0, 0, 4}, {0, 4, 2, 4}, {0, 2, 1.5f, 2}, {0, 0, 2, 0}}}, 4},
    {'I', {{{1, 0, 1, 4}, {0.3f, 4, 1.7f, 4}, {0.3f, 0, 1.7f, 0}}}, 3},
    {'S', {{{2, 4, 0, 4}, {0, 4, 0, 2}, {0, 2, 2, 2}, {2, 2, 2, 0}, {2, 0, 0, 0}}}, 5},
    {'W', {{{0, 4, 0.5f, 0}, {0.5f, 0, 1, 2.4f}, {1, 2.4f, 1.5f, 0}, {1.5f, 0, 2, 4}}}, 4},
    {'Y', {{{0, 4, 1, 2}, {2, 4, 1, 2}, {1, 2, 1, 0}}}, 3},
};

constexpr const SignLetter* FindSignLetter(char c) {
  for (const SignLetter& l : kSignLetters)
    if (l.letter == c) return &l;
  return nullptr;
}

// Whether the sign can spell `text`: a space leaves a gap, every other character needs its letter.
constexpr bool SignSpells(std::string_view text) {
  for (char c : text)
    if (c != ' ' && !FindSignLetter(c)) return false;
  return true;
}

}  // namespace content
