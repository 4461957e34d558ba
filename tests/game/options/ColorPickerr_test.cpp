/*
 * Drives a colour picker frame by frame and checks that its RGBA side and its hue, saturation and
 * value side stay in step. The fixture subscribes to both events and logs a "c" or an "h" for
 * each, so one string shows how often they fired and in which order. Values raised are kept beside
 * it for comparison with the getters. The picker's first frame announces its starting colour, so
 * tests of later writes call Start first.
 */
#include "game/options/ColorPickerr.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace {

using engine::Color;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1e-5f;

void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance);
  EXPECT_NEAR(actual.g, expected.g, kTolerance);
  EXPECT_NEAR(actual.b, expected.b, kTolerance);
  EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

class ColorPickerTest : public ::testing::Test {
 protected:
  ColorPickerTest() {
    picker.onValueChanged.Subscribe([this](Color c) {
      colors.push_back(c);
      order += "c";
    });
    picker.onHSVChanged.Subscribe([this](float h, float s, float v) {
      hsvs.push_back({h, s, v});
      order += "h";
    });
  }
  // Uses up the announcement of the first frame and drops it. Without this, "ch" would already
  // stand in the log before a test writes anything.
  void Start() {
    e.Step(kFrame);
    Forget();
  }
  void Forget() {
    colors.clear();
    hsvs.clear();
    order.clear();
  }

  engine::Engine e;
  ColorPickerr& picker = e.CreateObject("Picker").AddComponent<ColorPickerr>();
  std::vector<Color> colors;
  std::vector<engine::Hsv> hsvs;  // hue here is the picker's fraction of a turn
  std::string order;
};

TEST_F(ColorPickerTest, ANewPickerAnnouncesOpaqueRedOnceWhenItFirstRuns) {
  EXPECT_TRUE(order.empty());
  e.Step(kFrame);
  EXPECT_EQ(order, "ch");
  ExpectColorNear(colors.at(0), Color::Red());
  EXPECT_EQ(picker.H(), 0);
  EXPECT_EQ(picker.S(), 1);
  EXPECT_EQ(picker.V(), 1);
  e.Step(kFrame);
  EXPECT_EQ(order, "ch");
}

TEST_F(ColorPickerTest, EachChannelKeepsTheOtherSideConsistentAndAnnouncesOnce) {
  Start();
  picker.setH(0.5f);
  EXPECT_EQ(order, "ch");
  ExpectColorNear(picker.CurrentColor(), {0, 1, 1, 1});

  Forget();
  // Alpha has no part in hue, saturation or value, yet the write still raises both events.
  picker.setA(0.4f);
  EXPECT_EQ(order, "ch");
  ExpectColorNear(picker.CurrentColor(), {0, 1, 1, 0.4f});
  EXPECT_NEAR(picker.H(), 0.5f, kTolerance);
  EXPECT_EQ(picker.S(), 1);

  picker.setR(1);  // (1, 1, 1): white loses the hue it held
  EXPECT_EQ(picker.H(), 0);
  EXPECT_EQ(picker.S(), 0);
  EXPECT_EQ(picker.V(), 1);

  picker.AssignColor(ColorValues::Saturation, 1);
  ExpectColorNear(picker.CurrentColor(), {1, 0, 0, 0.4f});
  picker.AssignColor(ColorValues::Hue, 1);  // a full turn: still red
  ExpectColorNear(picker.CurrentColor(), {1, 0, 0, 0.4f});
  // From red, value 0.5 gives (0.5, 0, 0), and blue 0.5 then gives (0.5, 0, 0.5). Red and blue tie
  // as the largest, which puts the hue at 300 degrees, read back as about 0.833 of a turn.
  picker.AssignColor(ColorValues::Value, 0.5f);
  picker.AssignColor(ColorValues::B, 0.5f);
  ExpectColorNear(picker.CurrentColor(), {0.5f, 0, 0.5f, 0.4f});
  EXPECT_NEAR(picker.GetValue(ColorValues::Hue), 300.0f / 360, kTolerance);
  EXPECT_EQ(picker.GetValue(ColorValues::A), 0.4f);
  EXPECT_EQ(order, "chchchchchch");  // one pair for each of the six writes
  ExpectColorNear(colors.back(), picker.CurrentColor());
  EXPECT_NEAR(hsvs.back().hueDegrees, picker.H(), kTolerance);
}

TEST_F(ColorPickerTest, WritingWhatIsThereAlreadyAnnouncesNothing) {
  Start();
  for (ColorValues channel : {ColorValues::R, ColorValues::G, ColorValues::B, ColorValues::A, ColorValues::Hue,
                              ColorValues::Saturation, ColorValues::Value})
    picker.AssignColor(channel, picker.GetValue(channel));
  picker.setCurrentColor({1, 0, 0, 1.000005f});  // within a rounding error
  // A write to a channel number outside the enum changes no colour and raises no event.
  picker.AssignColor(static_cast<ColorValues>(9), 0.5f);
  EXPECT_TRUE(order.empty());
  ExpectColorNear(picker.CurrentColor(), Color::Red());

  picker.setCurrentColor({0, 0, 1, 1});
  EXPECT_EQ(order, "ch");
  EXPECT_NEAR(picker.H(), 240.0f / 360, kTolerance);
}

TEST_F(ColorPickerTest, AnUnknownChannelIsReportedAndReadsZero) {
  Start();
  engine::LogCapture log;
  EXPECT_EQ(picker.GetValue(static_cast<ColorValues>(7)), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no channel 7"));
}

}  // namespace
