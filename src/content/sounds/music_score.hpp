#pragma once
// A tune written as text, one token per sixteenth note: a note name with its octave ("E5",
// "F#4"), "-" holding the note before, "." a rest. Bars may be set apart with "|".
#include <string_view>
#include <vector>

namespace content::music {

struct ScoreNote {
  int step;    // sixteenths from the start
  int length;  // sixteenths
  int midi;
};

// Unreadable tokens count as rests, so a typo shows as a missing note, not a broken loop.
std::vector<ScoreNote> ReadScore(std::string_view text);

}  // namespace content::music
