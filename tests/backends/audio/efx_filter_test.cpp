/*
 * Checks how a filter's cutoff frequency becomes the gain left on the far side of a shelf. The
 * low-pass function gives what remains of the highs and the high-pass function what remains of the
 * lows, both from 0 to 1.
 */
#include "backends/audio/efx_filter.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct GainCase {
  float cutoff, lowPassKeeps, highPassKeeps;
};

// A first-order response at the shelf corners: 5 kHz for the highs, 250 Hz for the lows.
TEST(EfxFilterGain, CutoffsMapToTheShelfGains) {
  // For a cutoff of 500, the highs keep 500 / sqrt(500² + 5000²) = 0.0995 and the lows keep 250 /
  // sqrt(250² + 500²) = 0.4472.
  for (const GainCase c : {GainCase{5000, 0.7071f, 0.0499f}, GainCase{250, 0.0499f, 0.7071f},
                           GainCase{500, 0.0995f, 0.4472f}, GainCase{22000, 0.9751f, 0.0114f},
                           GainCase{0, 0, 1}, GainCase{-100, 0, 1}, GainCase{kInf, 1, 0}}) {
    EXPECT_NEAR(backends::LowPassHighGain(c.cutoff), c.lowPassKeeps, 1e-4) << c.cutoff;
    EXPECT_NEAR(backends::HighPassLowGain(c.cutoff), c.highPassKeeps, 1e-4) << c.cutoff;
  }
}

TEST(EfxFilterGain, ACutoffThatIsNotANumberFiltersNothing) {
  EXPECT_EQ(backends::LowPassHighGain(kNaN), 1);
  EXPECT_EQ(backends::HighPassLowGain(kNaN), 1);
}

TEST(EfxFilterGain, AHigherCutoffKeepsMoreHighsAndFewerLows) {
  // Both starting values lie outside the range of gains, so the first comparison holds for
  // whatever the functions return at 10 Hz.
  float lastLow = 0, lastHigh = 2;
  for (float cutoff = 10; cutoff < 30000; cutoff *= 1.5f) {
    EXPECT_GT(backends::LowPassHighGain(cutoff), lastLow);
    EXPECT_LT(backends::HighPassLowGain(cutoff), lastHigh);
    lastLow = backends::LowPassHighGain(cutoff);
    lastHigh = backends::HighPassLowGain(cutoff);
  }
}

}  // namespace
