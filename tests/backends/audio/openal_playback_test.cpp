// Playback on the real device: what Status reports comes from the device's own clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "backends/audio/openal_test_device_support.hpp"
#include "backends/audio/sine_clip_support.hpp"

using backends::OpenAlAudioDevice;
using backends_test::SineClip;
using engine::AudioClip;
using engine::AudioPlayerMix;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {

constexpr engine::AudioPlayerId kPlayer = 7, kOther = 8;

// Opens two players, so that a test can act on one and check that the other is left alone. Most
// tests pass the shared mixes to each Present and change a field in them to alter a setting
// between frames.
class OpenAlPlayback : public backends_test::OpenAlDeviceTest {
 protected:
  void SetUp() override {
    OpenAlDeviceTest::SetUp();
    // The base SetUp leaves the device null when it skips, and the skip does not end this
    // function.
    if (IsSkipped()) return;
    device->OpenPlayer(kPlayer);
    device->OpenPlayer(kOther);
  }
  bool Playing() const { return device->Status(kPlayer).clipPlaying; }

  // Index 0 is kPlayer and index 1 is kOther; the tests rely on this order when they set loop or
  // held.
  std::vector<AudioPlayerMix> mixes{MixFor(kPlayer), MixFor(kOther)};
};

struct LengthCase {
  const char* what;
  std::shared_ptr<const AudioClip> clip;
};

class ClipLength : public OpenAlPlayback, public testing::WithParamInterface<LengthCase> {};

TEST_P(ClipLength, PlaysThenStopsAfterItsLength) {
  const Clock::time_point begun = Clock::now();
  device->Start(kPlayer, GetParam().clip, 0);
  // Checked before the first Present, so a started clip counts as playing even though no frame has
  // reached the device yet.
  EXPECT_TRUE(Playing()) << "playing from the moment it is started";
  // The position goes back to 0 once the clip is over, so the furthest point has to be collected
  // while it plays.
  double furthest = 0;
  ASSERT_TRUE(PresentUntil(mixes, [&] {
    furthest = std::max(furthest, device->Status(kPlayer).clipTime);
    return !Playing();
  })) << "still playing after the bound";
  // Measured on the real clock with 10 ms of slack. It guards against a clip that is reported
  // finished too early.
  EXPECT_GE(Clock::now() - begun, milliseconds(190)) << "ended before its 0.2 s were up";
  EXPECT_GT(furthest, 0.0);
  EXPECT_LE(furthest, 0.2);
  EXPECT_EQ(device->Status(kPlayer).clipTime, 0);
}

// The silent row has a length but no samples, and must still take its 0.2 s like the others.
INSTANTIATE_TEST_SUITE_P(OpenAl, ClipLength,
                         testing::Values(LengthCase{"mono", SineClip(0.2f)},
                                         LengthCase{"stereo", SineClip(0.2f, 660, 2, 48000)},
                                         LengthCase{"silent", std::make_shared<AudioClip>("silent", 0.2f)}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(OpenAlPlayback, NothingToPlayIsOverAtOnce) {
  device->Start(kPlayer, std::make_shared<AudioClip>("empty", 0), 0);
  EXPECT_FALSE(Playing());
  // Starting with no clip is allowed and leaves the player with nothing playing.
  device->Start(kPlayer, nullptr, 0);
  EXPECT_FALSE(Playing());
  device->StartOneShot(kPlayer, std::make_shared<AudioClip>("empty", 0), 1);
  EXPECT_EQ(device->Status(kPlayer).oneShots, 0);
  // No player 99 was opened; asking about it gives an idle status.
  const engine::AudioPlaybackStatus unknown = device->Status(99);
  EXPECT_FALSE(unknown.clipPlaying);
  EXPECT_EQ(unknown.oneShots, 0);
}

TEST_F(OpenAlPlayback, ALoopingClipKeepsPlayingUntilItStopsLooping) {
  mixes[0].loop = true;
  device->Start(kPlayer, SineClip(0.2f), 0);
  // 600 ms is three times the clip's length, so a clip that did not loop would have ended well
  // within it.
  EXPECT_FALSE(PresentUntil(mixes, [&] { return !Playing(); }, milliseconds(600)));
  // The source is not restarted: clearing the flag lets the current pass run to its end, and then
  // playback stops.
  mixes[0].loop = false;
  EXPECT_TRUE(PresentUntil(mixes, [&] { return !Playing(); }));
}

struct HoldCase {
  const char* what;
  bool byPlayer;  // else by the listener's pause
};

class Hold : public OpenAlPlayback, public testing::WithParamInterface<HoldCase> {};

// Runs the same checks for both ways of holding. Pausing goes through a call on the device, while
// the listener's pause arrives as a flag in the mix.
TEST_P(Hold, KeepsTheClipAndItsOneShotsWhereTheyAre) {
  device->Start(kPlayer, SineClip(0.2f), 0);
  device->StartOneShot(kPlayer, SineClip(0.2f), 1);
  PresentFor(mixes, milliseconds(50));
  if (GetParam().byPlayer) {
    device->SetPaused(kPlayer, true);
  } else {
    mixes[0].held = true;
  }
  // The held flag reaches the device only through Present, so the position is read after this
  // frame and not before it.
  Present(mixes);
  const double heldAt = device->Status(kPlayer).clipTime;
  // Twice the clip's length: anything still running would have finished by now.
  PresentFor(mixes, milliseconds(400));
  EXPECT_TRUE(Playing());
  EXPECT_EQ(device->Status(kPlayer).clipTime, heldAt);
  EXPECT_EQ(device->Status(kPlayer).oneShots, 1);

  if (GetParam().byPlayer) {
    device->SetPaused(kPlayer, false);
  } else {
    mixes[0].held = false;
  }
  EXPECT_TRUE(PresentUntil(mixes, [&] { return !Playing() && device->Status(kPlayer).oneShots == 0; }));
}

INSTANTIATE_TEST_SUITE_P(OpenAl, Hold, testing::Values(HoldCase{"paused", true}, HoldCase{"listener", false}),
                         [](const auto& p) { return std::string(p.param.what); });

// The hold is presented before the start, so the clip must come up held at its offset instead of
// sounding for a moment.
TEST_F(OpenAlPlayback, AClipStartedWhileHeldWaitsWhereItWasAskedToStart) {
  mixes[0].held = true;
  Present(mixes);
  device->Start(kPlayer, SineClip(0.2f), 0.1);
  PresentFor(mixes, milliseconds(200));
  EXPECT_TRUE(Playing());
  EXPECT_DOUBLE_EQ(device->Status(kPlayer).clipTime, 0.1);
}

TEST_F(OpenAlPlayback, OneShotsOverlapTheClipAndEachOther) {
  // Looping keeps the 0.2 s clip alive past the 0.3 s one-shot, so the later check that it still
  // plays is not a matter of timing.
  mixes[0].loop = true;
  device->Start(kPlayer, SineClip(0.2f), 0);
  device->StartOneShot(kPlayer, SineClip(0.2f, 880), 0.5f);
  device->StartOneShot(kPlayer, SineClip(0.3f, 990), 1);
  Present(mixes);
  EXPECT_EQ(device->Status(kPlayer).oneShots, 2);
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(PresentUntil(mixes, [&] { return device->Status(kPlayer).oneShots == 0; }));
  EXPECT_TRUE(Playing()) << "one-shots leave the clip alone";
  EXPECT_EQ(device->Status(kOther).oneShots, 0);
}

// Stop covers the player's clip and its one-shots together, but is limited to that player.
TEST_F(OpenAlPlayback, StopEndsTheClipAndEveryOneShotAtOnce) {
  device->Start(kPlayer, SineClip(0.5f), 0);
  device->StartOneShot(kPlayer, SineClip(0.5f), 1);
  device->StartOneShot(kOther, SineClip(0.5f), 1);
  Present(mixes);
  device->Stop(kPlayer);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(device->Status(kPlayer).oneShots, 0);
  EXPECT_EQ(device->Status(kOther).oneShots, 1) << "another player's one-shot";
}

TEST_F(OpenAlPlayback, TheOneShotPoolIsBoundedAndTheOldestGivesWay) {
  device->StartOneShot(kOther, SineClip(1), 1);
  // With the one already playing, this asks for one voice more than the pool has. The clips last 1
  // s so that none frees its voice by ending before the count is read.
  for (int i = 0; i < OpenAlAudioDevice::kOneShotVoices; ++i) device->StartOneShot(kPlayer, SineClip(1), 1);
  Present(mixes);
  EXPECT_EQ(device->Status(kOther).oneShots, 0) << "the oldest one-shot was taken over";
  EXPECT_EQ(device->Status(kPlayer).oneShots, OpenAlAudioDevice::kOneShotVoices);
}

TEST_F(OpenAlPlayback, SeekingMovesTheClipAndStartingAgainRestartsIt) {
  const auto clip = SineClip(0.5f);
  device->Start(kPlayer, clip, 0.1);
  // No frame has been presented yet, so the status gives the requested start exactly; the seek
  // below likewise moves that pending position.
  EXPECT_DOUBLE_EQ(device->Status(kPlayer).clipTime, 0.1) << "where it will start";
  device->Seek(kPlayer, 0.2);
  EXPECT_DOUBLE_EQ(device->Status(kPlayer).clipTime, 0.2);
  Present(mixes);
  device->Seek(kPlayer, 0.05);
  // Once it plays, the position comes from the device's clock, so a range is checked: 1 ms of
  // slack below, and under 0.2 to show that it moved back.
  EXPECT_GE(device->Status(kPlayer).clipTime, 0.049);
  EXPECT_LT(device->Status(kPlayer).clipTime, 0.2);

  PresentFor(mixes, milliseconds(100));
  device->Start(kPlayer, clip, 0);
  EXPECT_EQ(device->Status(kPlayer).clipTime, 0);

  Present(mixes);
  // Far beyond the 0.5 s clip. It must end within 300 ms, sooner than the rest of the clip could
  // have played out.
  device->Seek(kPlayer, 10);
  EXPECT_TRUE(PresentUntil(mixes, [&] { return !Playing(); }, milliseconds(300)))
      << "seeking to the end ends it";
}

// Two players and a one-shot use the same clip, yet there is one buffer. It must outlive the
// test's own pointer while sources still play it, and is gone by the Present that follows the
// stops.
TEST_F(OpenAlPlayback, ClipsShareOneBufferWhichGoesWhenTheClipIsReleased) {
  auto clip = SineClip(0.1f);
  device->Start(kPlayer, clip, 0);
  device->Start(kOther, clip, 0);
  device->StartOneShot(kPlayer, clip, 1);
  EXPECT_EQ(device->bufferCount(), 1u);
  clip.reset();
  Present(mixes);
  EXPECT_EQ(device->bufferCount(), 1u) << "still playing";
  device->Stop(kPlayer);
  device->Stop(kOther);
  Present(mixes);
  EXPECT_EQ(device->bufferCount(), 0u);
}

TEST_F(OpenAlPlayback, ClosingAPlayerSilencesItAndForgetsIt) {
  device->Start(kPlayer, SineClip(0.5f), 0);
  device->StartOneShot(kPlayer, SineClip(0.5f), 1);
  device->ClosePlayer(kPlayer);
  Present(mixes);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(device->Status(kPlayer).oneShots, 0);
  // 0 is the answer for a player without a source, since OpenAL gives no real source that name.
  EXPECT_EQ(device->mainSource(kPlayer), 0u);
  // The clips were temporaries held by nobody else, so closing the player leaves no reason to keep
  // their buffers.
  EXPECT_EQ(device->bufferCount(), 0u);
}

}  // namespace
