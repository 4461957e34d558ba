/*
 * Checks the conversion between RGB and HSV colours in both directions. Each table row is
 * converted to HSV and compared, and the result is then converted back and must give the colour it
 * started from. Two further cases feed in hues of a full turn and more, which must wrap around.
 */
#include <gtest/gtest.h>

#include "platform/engine/math.hpp"

namespace {

using engine::Color;
using engine::HsvToRgb;
using engine::RgbToHsv;

constexpr float kTolerance = 1e-5f;

void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance);
  EXPECT_NEAR(actual.g, expected.g, kTolerance);
  EXPECT_NEAR(actual.b, expected.b, kTolerance);
  EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

TEST(ColorHsvTest, PrimariesGreysAndAFullTurnConvertBothWays) {
  // Pink has a raw hue of -30 degrees, which must come out as 330. Dark orange has its green half
  // way to its red, so its hue is 30, with a value of 0.5. Black and the greys have no hue of
  // their own and are expected to report 0.
  const struct {
    const char* name;
    Color rgb;
    engine::Hsv hsv;
  } cases[] = {
      {"red", {1, 0, 0}, {0, 1, 1}},
      {"yellow", {1, 1, 0}, {60, 1, 1}},
      {"green", {0, 1, 0}, {120, 1, 1}},
      {"cyan", {0, 1, 1}, {180, 1, 1}},
      {"blue", {0, 0, 1}, {240, 1, 1}},
      {"magenta", {1, 0, 1}, {300, 1, 1}},
      {"pink", {1, 0, 0.5f}, {330, 1, 1}},
      {"dark orange", {0.5f, 0.25f, 0}, {30, 1, 0.5f}},
      {"black", {0, 0, 0}, {0, 0, 0}},
      {"grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
      {"white", {1, 1, 1}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Hsv hsv = RgbToHsv(c.rgb.r, c.rgb.g, c.rgb.b);
    // The hue has a wider tolerance because it runs to 360 while the other two parts stay within
    // 1.
    EXPECT_NEAR(hsv.hueDegrees, c.hsv.hueDegrees, 1e-3f);
    EXPECT_NEAR(hsv.saturation, c.hsv.saturation, kTolerance);
    EXPECT_NEAR(hsv.value, c.hsv.value, kTolerance);
    // The alpha is no part of the HSV value. It is passed separately and must come through
    // unchanged.
    ExpectColorNear(HsvToRgb(hsv, 0.25f), {c.rgb.r, c.rgb.g, c.rgb.b, 0.25f});
  }
  // A full turn is red again, not an out-of-range sector.
  ExpectColorNear(HsvToRgb({360, 1, 1}), Color::Red());
  // 420 degrees is one turn and 60 more, so the result is yellow.
  ExpectColorNear(HsvToRgb({420, 1, 1}), {1, 1, 0, 1});
}

}  // namespace
