/*
 * Checks the conversion of an engine clip's float samples into the 16-bit copy a sound device
 * plays. ToPcm16 is tested by itself first, then serves as the yardstick for what ClipToPcm
 * stores. The clip cases run from a plain copy, through clips with no samples, too few or too
 * many, to formats that turn into silence and a length that gives no result. Where a case should
 * be reported, a LogCapture set up before the conversion holds the lines to look for.
 */
#include "backends/audio/clip_pcm.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/audio/sine_clip_support.hpp"
#include "platform/engine/log.hpp"

using backends::ClipToPcm;
using backends::ToPcm16;
using engine::AudioClip;

namespace {

TEST(ClipPcm, SamplesBecomeSixteenBitClampedWithNotANumberSilent) {
  struct Case {
    float in;
    int16_t out;
  };
  // The scale is 32767 on both sides, so -1 gives -32767 and not -32768. For 0.5 the product is
  // 16383.5, which rounds to 16384.
  for (const Case c : {Case{0, 0}, Case{1, 32767}, Case{-1, -32767}, Case{0.5f, 16384}, Case{3, 32767},
                       Case{-3, -32767}, Case{std::numeric_limits<float>::quiet_NaN(), 0}})
    EXPECT_EQ(ToPcm16(c.in), c.out) << c.in;
}

TEST(ClipPcm, KeepsTheClipsChannelsRateAndSamples) {
  const auto clip = backends_test::SineClip(0.1f, 440, 2, 22050);
  const auto pcm = ClipToPcm(*clip);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->channels, 2);
  EXPECT_EQ(pcm->sampleRate, 22050);
  EXPECT_EQ(pcm->frames(), 2205);
  // Samples are interleaved: 2205 frames of 2 channels make 4410 values, so 4409 is the very last
  // one and 101 belongs to the second channel.
  for (size_t i : {size_t{0}, size_t{101}, size_t{4409}}) EXPECT_EQ(pcm->samples[i], ToPcm16(clip->samples()[i]));
}

TEST(ClipPcm, AClipWithoutSamplesIsSilenceOfItsLength) {
  const auto pcm = ClipToPcm(AudioClip("placeholder", 180));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->channels, 1);
  EXPECT_EQ(pcm->frames(), 180 * backends::kSilenceSampleRate);
  EXPECT_EQ(std::count(pcm->samples.begin(), pcm->samples.end(), 0), static_cast<long>(pcm->samples.size()));
}

// The clip's length rules, so the device keeps the same time as the null device and time().
TEST(ClipPcm, SamplesThatDisagreeWithTheLengthAreCutOrPaddedWithAWarning) {
  // At 44100 Hz the sine has 4410 frames. A length of 0.05 s keeps 2205 of them, and 0.2 s needs
  // 8820, so the second half is padding.
  for (const float length : {0.05f, 0.2f}) {
    engine::LogCapture capture;
    const auto sine = backends_test::SineClip(0.1f);
    const AudioClip clip("engine loop", length, 44100, 1, sine->samples());
    const auto pcm = ClipToPcm(clip);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames(), std::lround(length * 44100));
    // Frame 100 lies inside both lengths, so cutting or padding must leave it as it was.
    EXPECT_EQ(pcm->samples[100], ToPcm16(sine->samples()[100]));
    if (length > 0.1f) {
      EXPECT_EQ(pcm->samples.back(), 0);
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'engine loop'")) << length;
  }
}

TEST(ClipPcm, AFormatTheDeviceCannotPlayIsSilenceWithAnError) {
  struct Case {
    int sampleRate, channels;
    const char* named;
  };
  // The capture is made anew for each case, so an error logged for one format cannot satisfy the
  // next.
  for (const Case c : {Case{44100, 6, "6 channels"}, Case{0, 1, "0 Hz"}, Case{-8000, 2, "-8000 Hz"}}) {
    engine::LogCapture capture;
    const AudioClip clip("surround", 0.5f, c.sampleRate, c.channels, std::vector<float>(1000, 0.5f));
    const auto pcm = ClipToPcm(clip);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->frames(), backends::kSilenceSampleRate / 2) << "timing stays true";
    EXPECT_EQ(pcm->samples.front(), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.named)) << c.named;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'surround'"));
  }
}

TEST(ClipPcm, AClipTooLongToHoldIsRefusedWithAnError) {
  engine::LogCapture capture;
  EXPECT_FALSE(ClipToPcm(AudioClip("forever", 1e9f)));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'forever' is too long"));
}

}  // namespace
