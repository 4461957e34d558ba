// Tunes written as text: one token a sixteenth, held notes, rests and bar lines.
#include <gtest/gtest.h>

#include "content/sounds/music_score.hpp"

namespace {

using content::music::ReadScore;

// Checks each note's start step, length and MIDI number, where bar lines and line breaks take no
// step: C9 at 7 is followed by A4 at 8.
TEST(MusicScore, ReadsNotesHoldsRestsAndBarLines) {
  const auto notes = ReadScore("E5 - . F#4 | Bb3 - - C9\nA4");
  ASSERT_EQ(notes.size(), 5u);
  const int expected[][3] = {{0, 2, 76}, {3, 1, 66}, {4, 3, 58}, {7, 1, 120}, {8, 1, 69}};
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].step, expected[i][0]) << i;
    EXPECT_EQ(notes[i].length, expected[i][1]) << i;
    EXPECT_EQ(notes[i].midi, expected[i][2]) << i;
  }
}

// H4 becomes a rest, so the hold after it doesn't lengthen C4, whose length stays 1.
TEST(MusicScore, AnUnreadableTokenIsARestAndHoldsNothing) {
  const auto notes = ReadScore("C4 H4 - C#");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].length, 1);
  EXPECT_TRUE(ReadScore("- - .").empty());
}

}  // namespace
