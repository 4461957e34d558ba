/*
 * Renders each piece of music from a constexpr Song: eight chords, one-bar patterns and a tune
 * written as text. Piece turns a Song into a clip whose length is known at once, while a
 * LoopWriter runs only when the samples are first needed. The writer prepares its drum hits up
 * front, lays drums, bass and chords bar by bar into one buffer, adds the tune for the passes
 * after the intro, then limits and normalises the sum. Pitched notes come from a cache, and
 * positions are counted in sixteenth steps from the start of the piece.
 */
#include "content/sounds/music_loops.hpp"

#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "content/sounds/made_clip.hpp"
#include "content/sounds/music_score.hpp"
#include "content/sounds/music_voices.hpp"
#include "content/sounds/synth/oscillators.hpp"

namespace content {
namespace {

using namespace synth;

constexpr int kBars = 8;
// A step is a sixteenth note, four to a beat. The one-bar patterns are indexed by step without a
// length check, so each must be 16 characters long.
constexpr int kStepsPerBar = 16;

struct Chord {
  int bass;                 // midi
  std::array<int, 3> notes;  // midi, close voiced
};

// Gains applied as each part is mixed in. The sum is normalised at the end, so they set the
// balance between parts and not the loudness of the clip.
struct Levels {
  float kick, snare, hat, bass, pad, arpeggio, tune;
};

struct Song {
  const char* name;
  double bpm;
  uint32_t seed;
  std::array<Chord, kBars> chords;
  // One bar of each, repeated: 'x' a hit, 'h' a soft hit, 'o' an open hat, '.' nothing.
  std::string_view kick, snare, hats;
  // One bar: 'r' the chord's bass note, 'o' an octave up, 'f' its fifth, '-' held, '.' a rest.
  std::string_view bassLine;
  // Read by music::ReadScore, one token per step: 128 tokens fill the eight bars and keep the tune
  // lined up with the chords.
  std::string_view tune;
  // Also switches the plucked arpeggio on; drums, bass and pad are written the same way either
  // way.
  bool calm;  // a flute and plucked chords rather than a synth lead
  Levels levels;
  // The 8 bars are played this many times; the first introPasses of them without the tune.
  int passes = 1;
  // With 3 passes and 1 intro pass, the tune starts at steps 128 and 256, and bars 0 to 7 play
  // without it.
  int introPasses = 0;
};

constexpr Song kMainMenu{
    "MainMenu", 120, 0x3E2u,
    {{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}}},
    "x.....x...x.....", "....h.......h...", "..h...h...h...hh", "r-----r-o-----f-",
    "E5 - - - . . D5 - C5 - - - A4 - - - | C5 - - - . . A4 - C5 - D5 - C5 - - - |"
    "E5 - - - . . G5 - E5 - - - D5 - C5 - | D5 - - - - - - - . . . . B4 - D5 - |"
    "E5 - - - . . D5 - C5 - - - A4 - C5 - | F5 - - - E5 - - - C5 - - - A4 - - - |"
    "G5 - - - E5 - - - C5 - D5 - E5 - - - | D5 - - - - - - - - - - - . . . .",
    true, {0.5f, 0.22f, 0.15f, 0.42f, 0.16f, 0.12f, 0.24f}};

// The arpeggio level of 0 has no effect here: a song that is not calm returns from WriteChords
// before any pluck is mixed.
constexpr Song kGameplay{
    "Gameplay", 128, 0x6A3u,
    {{{40, {52, 55, 59}}, {36, {52, 55, 60}}, {43, {50, 55, 59}}, {38, {50, 54, 57}},
      {40, {52, 55, 59}}, {36, {52, 55, 60}}, {43, {50, 55, 59}}, {38, {50, 54, 57}}}},
    "x...x...x...x...", "....x.......x...", "h.x.h.x.h.x.h.xo", "r.ro.rr.r.ro.rf.",
    "E5 . E5 . G5 - E5 . B5 - - - A5 - G5 - | E5 - - - . . D5 - E5 - - - . . . . |"
    "D5 . D5 . G5 - D5 . B5 - - - A5 - G5 - | F#5 - - - . . E5 - D5 - - - . . . . |"
    "E5 . E5 . G5 - E5 . B5 - - - D6 - B5 - | C6 - - - B5 - - - G5 - - - E5 - - - |"
    "D5 - G5 - B5 - D6 - B5 - A5 - G5 - - - | F#5 - - - - - - - . . . . . . . .",
    false, {0.62f, 0.38f, 0.2f, 0.46f, 0.12f, 0.0f, 0.26f}};

constexpr Song kSunsetGarage{
    "SunsetGarage", 104, 0x51Au,
    {{{38, {54, 57, 62}}, {47, {54, 59, 62}}, {43, {55, 59, 62}}, {45, {57, 61, 64}},
      {38, {54, 57, 62}}, {42, {54, 57, 61}}, {43, {55, 59, 62}}, {45, {57, 61, 64}}}},
    "x.......x.......", "....h.......h...", "..h...h...h...h.", "r-------r---f---",
    "F#5 - - - A5 - - - D6 - - - A5 - - - | B5 - - - A5 - F#5 - D5 - - - . . . . |"
    "G5 - - - B5 - - - D6 - B5 - G5 - - - | A5 - - - - - - - E5 - F#5 - G5 - - - |"
    "F#5 - - - A5 - - - D6 - - - E6 - - - | C#6 - - - A5 - - - F#5 - - - E5 - - - |"
    "D5 - E5 - F#5 - G5 - B5 - - - A5 - G5 - | A5 - - - - - - - - - - - . . . .",
    true, {0.45f, 0.2f, 0.14f, 0.4f, 0.17f, 0.13f, 0.25f}, 3, 1};

constexpr Song kLowTide{
    "LowTide", 92, 0x7D1u,
    {{{41, {57, 60, 65}}, {38, {57, 62, 65}}, {46, {58, 62, 65}}, {48, {55, 60, 64}},
      {41, {57, 60, 65}}, {45, {57, 60, 64}}, {46, {58, 62, 65}}, {48, {55, 60, 64}}}},
    "x.....x.........", "........h.......", "h...h...h...h.h.", "r-----f-r-------",
    "C6 - - - A5 - - - F5 - G5 - A5 - - - | D6 - - - - - C6 - A5 - - - . . . . |"
    "Bb5 - - - D6 - - - C6 - Bb5 - A5 - - - | G5 - - - - - - - . . E5 - G5 - - - |"
    "A5 - - - C6 - - - F6 - - - E6 - D6 - | C6 - - - A5 - - - E5 - - - . . . . |"
    "D5 - F5 - Bb5 - - - D6 - C6 - Bb5 - - - | C6 - - - - - - - - - - - . . . .",
    true, {0.4f, 0.18f, 0.16f, 0.44f, 0.18f, 0.1f, 0.23f}, 3, 1};

// The last two chords differ from bars 3 and 4; the final one holds a G sharp (56), which the tune
// also plays in that bar.
constexpr Song kRedline{
    "Redline", 136, 0x9C4u,
    {{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}}}},
    "x...x...x...x...", "....x.......x..h", "h.h.h.h.h.h.h.ho", "r.r.o.r.r.r.o.f.",
    "A5 . A5 . C6 - A5 . E6 - - - D6 - C6 - | A5 - - - . . G5 - A5 - - - . . . . |"
    "G5 . G5 . C6 - G5 . E6 - - - D6 - C6 - | B5 - - - . . A5 - G5 - - - . . . . |"
    "A5 . A5 . C6 - A5 . E6 - - - G6 - E6 - | F6 - - - E6 - - - C6 - - - A5 - - - |"
    "D6 - - - F6 - - - E6 - D6 - C6 - - - | B5 - - - G#5 - - - E5 - - - . . . .",
    false, {0.64f, 0.4f, 0.2f, 0.47f, 0.12f, 0.0f, 0.25f}, 3, 1};

constexpr Song kApex{
    "Apex", 124, 0xA9Eu,
    {{{43, {55, 59, 62}}, {40, {55, 59, 64}}, {48, {55, 60, 64}}, {38, {54, 57, 62}},
      {43, {55, 59, 62}}, {40, {55, 59, 64}}, {45, {57, 60, 64}}, {38, {54, 57, 62}}}},
    "x..x..x...x..x..", "....x.......x...", "x.h.x.h.x.h.x.ho", "r..r..o.r..f..o.",
    "D6 - B5 - G5 - B5 - D6 - - - E6 - D6 - | B5 - - - G5 - - - E5 - - - . . . . |"
    "E6 - - - D6 - C6 - G5 - - - A5 - B5 - | A5 - - - - - F#5 - D5 - - - . . . . |"
    "D6 - B5 - G5 - B5 - D6 - - - G6 - F#6 - | E6 - - - B5 - - - G5 - - - . . B5 - |"
    "C6 - - - E6 - - - A5 - C6 - E6 - D6 - | D6 - - - - - - - F#5 - A5 - D6 - - -",
    false, {0.6f, 0.36f, 0.22f, 0.45f, 0.13f, 0.0f, 0.24f}, 3, 1};

// Drum hits made from noise come in a few takes, used in turn, so repeats do not sound copied.
constexpr int kDrumTakes = 4;

enum class Voice { Bass, Lead, Flute, Pluck, Pad };

class LoopWriter {
 public:
  // Members are initialised in declaration order, and stepFrames_ reads out_.size(), so out_ must
  // stay declared before it. The drum takes all draw on the one noise_ in turn, which makes them
  // differ; changing the order or number of these calls changes every later take.
  explicit LoopWriter(const Song& song)
      : song_(song),
        out_(FramesFor(song.passes * kBars * 4 * 60.0 / song.bpm)),
        stepFrames_(static_cast<double>(out_.size()) / (song.passes * kBars * kStepsPerBar)),
        noise_(song.seed),
        kick_(music::Kick()) {
    for (int i = 0; i < kDrumTakes; ++i) {
      snares_.push_back(music::Snare(noise_));
      closedHats_.push_back(music::HiHat(noise_, false));
      openHats_.push_back(music::HiHat(noise_, true));
    }
  }

  // Call once per writer: the finished buffer is moved out of out_. The tune comes after all the
  // bars because each WriteTune call covers a whole pass.
  Samples Write() {
    for (int bar = 0; bar < song_.passes * kBars; ++bar) {
      WriteDrums(bar);
      WriteBass(bar);
      WriteChords(bar);
    }
    for (int pass = song_.introPasses; pass < song_.passes; ++pass) WriteTune(pass * kBars * kStepsPerBar);
    // The limiter works on the full sum of parts, and normalising follows it so that the final
    // peak is 0.8 however much the limiter took off.
    SoftLimit(out_, 1.3f);
    NormalizePeak(out_, 0.8f);
    return std::move(out_);
  }

 private:
  // Each position is rounded from the fractional step length on its own, so the error stays within
  // half a frame and does not build up over the piece. Adding up a rounded step length would drift
  // away from the buffer's end.
  size_t At(int step) const { return static_cast<size_t>(std::lround(step * stepFrames_)); }
  float Seconds(int steps) const { return static_cast<float>(steps * stepFrames_ / kSampleRate); }
  static double Hertz(int midi) { return MidiToHertz(midi); }

  // Bars repeat their notes, so each note is rendered once and mixed in wherever it recurs.
  const Samples& Note(Voice voice, int midi, int steps, float heldShare) {
    // The key leaves out heldShare, so a voice must be asked for with the same share every time
    // (bass 0.85, pad 0.9, tune 0.92), or the first rendering would be reused for the other. The
    // returned reference stays valid as more notes are added, since std::map does not move its
    // elements.
    Samples& note = notes_[{voice, midi, steps}];
    if (!note.empty()) return note;
    const double hertz = Hertz(midi);
    const float held = Seconds(steps) * heldShare;
    switch (voice) {
      case Voice::Bass: note = music::Bass(hertz, held); break;
      case Voice::Lead: note = music::Lead(hertz, held); break;
      case Voice::Flute: note = music::Flute(hertz, held); break;
      case Voice::Pluck: note = music::Pluck(hertz); break;
      case Voice::Pad: note = music::Pad(hertz, held); break;
    }
    return note;
  }
  // Snares and both kinds of hat share one counter. Gameplay has 2 snare and 9 hat hits a bar, so
  // its first hat uses take 0 in the first bar and take 3 in the second (11 % 4), and the bars do
  // not repeat exactly.
  const Samples& Take(const std::vector<Samples>& takes) { return takes[take_++ % takes.size()]; }

  void WriteDrums(int bar) {
    const Levels& l = song_.levels;
    for (int s = 0; s < kStepsPerBar; ++s) {
      const size_t at = At(bar * kStepsPerBar + s);
      if (song_.kick[s] != '.') MixWrapped(out_, kick_, at, l.kick);
      if (song_.snare[s] != '.') MixWrapped(out_, Take(snares_), at, l.snare * (song_.snare[s] == 'h' ? 0.5f : 1));
      const char hat = song_.hats[s];
      if (hat != '.') MixWrapped(out_, Take(hat == 'o' ? openHats_ : closedHats_), at, l.hat * (hat == 'h' ? 0.55f : 1));
    }
  }

  void WriteBass(int bar) {
    const Chord& chord = song_.chords[static_cast<size_t>(bar % kBars)];
    const std::string_view line = song_.bassLine;
    for (int s = 0; s < kStepsPerBar; ++s) {
      const char c = line[static_cast<size_t>(s)];
      if (c != 'r' && c != 'o' && c != 'f') continue;
      // A note lasts through the '-' marks after it but stops at the bar line, as the pattern
      // starts again there. The menu's "r-----r-o-----f-" gives lengths 6, 2, 6 and 2; over its
      // first chord, bass 45, the notes are 45, 45, 57 and 52.
      int length = 1;
      while (s + length < kStepsPerBar && line[static_cast<size_t>(s + length)] == '-') ++length;
      const int midi = chord.bass + (c == 'o' ? 12 : c == 'f' ? 7 : 0);
      // Slightly short, so repeated notes keep their punch.
      MixWrapped(out_, Note(Voice::Bass, midi, length, 0.85f), At(bar * kStepsPerBar + s), song_.levels.bass);
    }
  }

  void WriteChords(int bar) {
    const Chord& chord = song_.chords[static_cast<size_t>(bar % kBars)];
    const int start = bar * kStepsPerBar;
    for (int note : chord.notes)
      MixWrapped(out_, Note(Voice::Pad, note, kStepsPerBar, 0.9f), At(start), song_.levels.pad);
    if (!song_.calm) return;
    // Plucked chord tones on the eighths, an octave up.
    constexpr int kOrder[] = {0, 1, 2, 1};
    // Goes up and back down the chord twice a bar: {57, 60, 64} plays 69, 72, 76, 72 and again.
    // Pluck takes no held time, so the length of 2 serves only as part of the cache key.
    for (int e = 0; e < kStepsPerBar / 2; ++e)
      MixWrapped(out_, Note(Voice::Pluck, chord.notes[static_cast<size_t>(kOrder[e % 4])] + 12, 2, 1),
                 At(start + 2 * e), song_.levels.arpeggio);
  }

  // The tune from step `start`, with an echo a dotted eighth behind.
  void WriteTune(int start) {
    // The tune is gathered dry in a buffer as long as the piece, so each echo is one more mix of
    // the whole buffer at a later offset and a lower gain. At 120 beats a minute the echoes come
    // 0.375 s and 0.75 s behind.
    Samples tune(out_.size());
    for (const music::ScoreNote& n : music::ReadScore(song_.tune)) {
      MixWrapped(tune, Note(song_.calm ? Voice::Flute : Voice::Lead, n.midi, n.length, 0.92f), At(start + n.step));
    }
    MixWrapped(out_, tune, 0, song_.levels.tune);
    MixWrapped(out_, tune, At(3), song_.levels.tune * 0.3f);
    MixWrapped(out_, tune, At(6), song_.levels.tune * 0.12f);
  }

  const Song& song_;
  Samples out_;
  double stepFrames_;
  Noise noise_;
  Samples kick_;
  std::vector<Samples> snares_, closedHats_, openHats_;
  size_t take_ = 0;
  std::map<std::tuple<Voice, int, int>, Samples> notes_;
};

std::shared_ptr<engine::AudioClip> Piece(const Song& song) {
  // Must stay the same expression as the size of out_ in LoopWriter, since the clip's length is
  // declared from it before any sample exists.
  const size_t frames = FramesFor(song.passes * kBars * 4 * 60.0 / song.bpm);
  // The Song is captured by reference and read when the clip is first played, perhaps long after
  // this call. That holds for the namespace-scope songs above; a local Song would be gone by then.
  return MadeOnFirstPlay(song.name, frames, [&song] { return LoopWriter(song).Write(); });
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeMainMenuMusic() { return Piece(kMainMenu); }
std::shared_ptr<engine::AudioClip> MakeGameplayMusic() { return Piece(kGameplay); }
std::shared_ptr<engine::AudioClip> MakeSunsetGarageMusic() { return Piece(kSunsetGarage); }
std::shared_ptr<engine::AudioClip> MakeLowTideMusic() { return Piece(kLowTide); }
std::shared_ptr<engine::AudioClip> MakeRedlineMusic() { return Piece(kRedline); }
std::shared_ptr<engine::AudioClip> MakeApexMusic() { return Piece(kApex); }

}  // namespace content
