// The synthesised clips: there at every path the game asks for, the right shape, audible but
// never past full scale, loops that join without a click, one-shots that start and stop at rest,
// and the same samples on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "content/content.hpp"
#include "content/sounds/sound_bank.hpp"
#include "platform/engine/engine.hpp"

namespace {

// Tests the bank from two sides: through an engine's resources, by path, and through the bank's
// own list, whose make functions build clips directly. The table further down gives each path its
// expected length and whether it loops, and one parametrised test measures the samples against
// that row. The other tests compare two builds of each sound, check when samples are written, and
// check that one clip object is shared. Tests that walk BankSounds take in whatever it lists,
// while the table must be extended by hand.
struct ClipCase {
  const char* path;
  float seconds;
  bool loops;
};

// A jump of more than this between neighbouring samples where a clip starts, ends or wraps is a click.
constexpr float kClickStep = 0.05f;

class BankClip : public testing::TestWithParam<ClipCase> {};

TEST_P(BankClip, IsAnAudibleCleanClipAtItsPath) {
  const ClipCase& c = GetParam();
  engine::Engine e;
  content::Register(e);
  const auto clip = std::dynamic_pointer_cast<engine::AudioClip>(e.Get<engine::Resources>().Load(c.path));
  ASSERT_NE(clip, nullptr) << c.path;
  EXPECT_NEAR(clip->length(), c.seconds, 1e-3f);
  EXPECT_EQ(clip->sampleRate(), 44100);
  EXPECT_EQ(clip->channels(), 1);
  const std::vector<float>& s = clip->samples();
  // Exact to the sample, unlike the length check above, whose 0.001 s spans 44 samples. A 0.18 s
  // clip must hold 7938.
  ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * 44100)));

  double energy = 0;
  float peak = 0;
  for (float v : s) {
    // Needed beside the peak check: std::max(peak, NaN) keeps the old peak, so a NaN would not
    // show there.
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::abs(v));
    energy += static_cast<double>(v) * v;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.03) << "too quiet to hear";
  if (c.loops) {
    // A loop's last sample is followed by its first, so only their difference counts: 0.30 into
    // 0.33 passes, though as the ends of a one-shot, which meet silence, both would fail.
    EXPECT_LT(std::abs(s.back() - s.front()), kClickStep) << "clicks where the loop wraps";
  } else {
    EXPECT_LT(std::abs(s.front()), kClickStep) << "clicks as it starts";
    EXPECT_LT(std::abs(s.back()), kClickStep) << "clicks as it stops";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, BankClip,
    testing::Values(ClipCase{"Sounds/CountingPoints", 0.5f, false}, ClipCase{"Sounds/LabelSlide", 0.3f, false},
                    ClipCase{"Sounds/CountdownBeep", 0.25f, false}, ClipCase{"Sounds/CountdownGo", 0.6f, false},
                    ClipCase{"Sounds/Crash1", 0.8f, false}, ClipCase{"Sounds/Crash2", 0.9f, false},
                    ClipCase{"Sounds/Crash3", 1.1f, false}, ClipCase{"Sounds/Footstep1", 0.18f, false},
                    ClipCase{"Sounds/Footstep2", 0.18f, false}, ClipCase{"Sounds/Footstep3", 0.18f, false},
                    ClipCase{"Sounds/EngineNote", 1.0f, true},
                    ClipCase{"Sounds/TyreSqueal", 1.0f, true}, ClipCase{"Music/MainMenu", 16.0f, true},
                    ClipCase{"Music/Gameplay", 15.0f, true},
                    // The playlists' pieces: 24 bars each.
                    ClipCase{"Music/SunsetGarage", 5760 / 104.0f, true}, ClipCase{"Music/LowTide", 62.60869f, true},
                    ClipCase{"Music/Redline", 5760 / 136.0f, true}, ClipCase{"Music/Apex", 5760 / 124.0f, true}),
    [](const auto& p) {
      // GoogleTest takes only letters, digits and underscores in these names, so the slash goes:
      // Sounds/Crash1 becomes SoundsCrash1. The results must stay unique.
      std::string name = p.param.path;
      name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
      return name;
    });

TEST(SoundBank, EverySoundIsSynthesisedTheSameEveryTime) {
  for (const content::BankSound& sound : content::BankSounds()) {
    const auto first = sound.make(), second = sound.make();
    EXPECT_EQ(first->samples(), second->samples()) << sound.path;
  }
}

// The music and the crashes, which the settings load with every race, cost nothing until played.
TEST(SoundBank, MusicAndCrashesAreWrittenOnFirstPlayNotWhenLoaded) {
  for (const content::BankSound& sound : content::BankSounds()) {
    const std::string_view path = sound.path;
    if (!path.starts_with("Music/") && !path.starts_with("Sounds/Crash")) continue;
    SCOPED_TRACE(sound.path);
    // Made directly, not fetched with BankClip, whose shared clip may already have had its samples
    // written by another test in the process.
    const auto clip = sound.make();
    EXPECT_FALSE(clip->samplesMade());
    const float length = clip->length();
    EXPECT_GT(length, 0.5f) << "the length is known without the samples";
    EXPECT_FALSE(clip->samples().empty());
    EXPECT_TRUE(clip->samplesMade());
    EXPECT_FLOAT_EQ(length, static_cast<float>(clip->samples().size()) / static_cast<float>(clip->sampleRate()));
  }
}

TEST(SoundBank, OneClipServesEveryEngineOfTheProcess) {
  // Held past the first engine's end, so that its clip stays alive and a newly made one cannot
  // land at the same address and pass the pointer comparisons.
  std::shared_ptr<engine::Asset> first;
  {
    engine::Engine e;
    content::Register(e);
    first = e.Get<engine::Resources>().Load("Sounds/Crash2");
  }
  engine::Engine e;
  content::Register(e);
  EXPECT_EQ(e.Get<engine::Resources>().Load("Sounds/Crash2"), first);
  EXPECT_EQ(content::BankClip("Sounds/Crash2"), first);
  EXPECT_EQ(content::BankClip("Sounds/Nothing"), nullptr);
}

}  // namespace
