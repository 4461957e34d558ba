/*
 * Tests a label that counts up from zero to the number written in it. GetNumber takes the target
 * from the Text and puts "0" in its place, Count starts the run, and the frames that follow
 * advance it until endedAnimation is set. GetNumber must come first, because the target is read
 * from the label's own text.
 */
#include "game/hud/KZ_CountAnimation.hpp"

#include <gtest/gtest.h>

#include "game/options/KZ_ButtonSlideAnimation.hpp"
#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class CountAnimationTest : public ui_testing::UiFixture {
 protected:
  GameObject& panel = MakeCanvas("Game Over Panel");

  // The Text is added before the counter and on the same object, which is where the counter reads
  // and writes.
  KZ_CountAnimation& MakeCounter(const char* name, const char* shown, GameObject& parent) {
    GameObject& label = MakePart(name, parent, {0, 0}, {200, 40});
    label.AddComponent<Text>(shown);
    return label.AddComponent<KZ_CountAnimation>();
  }
  static const std::string& Shown(const KZ_CountAnimation& counter) {
    return counter.GetComponent<Text>()->text;
  }
};

TEST_F(CountAnimationTest, CountsToExactlyTheLabelsValueInUnscaledTime) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    // At scale 0 game time stands still, yet the same number of frames must finish the count.
    e.time().setTimeScale(timeScale);
    KZ_CountAnimation& counter = MakeCounter("Total Points", "12345", panel);
    counter.GetNumber();
    EXPECT_EQ(Shown(counter), "0");
    EXPECT_EQ(counter.originalValue, 12345);

    counter.Count();
    e.Step(kFrame);
    EXPECT_EQ(Shown(counter), "250") << "15000 a second";
    // 49 frames reach 12250. The 50th would give 12500, so it has to stop at the target of 12345.
    e.RunFrames(48, kFrame);
    EXPECT_FALSE(counter.endedAnimation);
    e.Step(kFrame);
    EXPECT_EQ(Shown(counter), "12345");
    EXPECT_TRUE(counter.endedAnimation);
    EXPECT_FALSE(counter.enabled());
  }
}

TEST_F(CountAnimationTest, ATargetOfZeroEndsInItsFirstRunningFrame) {
  KZ_CountAnimation& counter = MakeCounter("Coins", "0", panel);
  counter.GetNumber();
  counter.Count();
  // Even with nothing to count, the end is reported by a running frame.
  e.Step(kFrame);
  EXPECT_EQ(Shown(counter), "0");
  EXPECT_TRUE(counter.endedAnimation);
}

TEST_F(CountAnimationTest, GetNumberReachesEveryCounterBelowThePanel) {
  // Thousands separators and surrounding spaces are accepted: "1,250" gives 1250 and " 57 " gives
  // 57.
  KZ_CountAnimation& points = MakeCounter("Points", "1,250", panel);
  GameObject& row = MakePart("Row", panel, {0, 100}, {400, 40});
  KZ_CountAnimation& distance = MakeCounter("Distance", " 57 ", row);
  GameObject& plain = MakePart("Title", panel, {0, 200}, {400, 40});
  plain.AddComponent<Text>("999");

  // The message also reaches the counter nested in the row, while a Text without a counter keeps
  // its content.
  panel.BroadcastMessage("GetNumber");
  EXPECT_EQ(Shown(points), "0");
  EXPECT_EQ(points.originalValue, 1250);
  EXPECT_EQ(Shown(distance), "0");
  EXPECT_EQ(distance.originalValue, 57);
  EXPECT_EQ(plain.GetComponent<Text>()->text, "999");
  EXPECT_FALSE(points.actNow) << "taking the target does not start the count";
}

TEST_F(CountAnimationTest, ALabelThatIsNotAPlainNumberIsReportedAndKept) {
  GameObject& slideObject = MakePart("Award", panel, {0, 0}, {200, 40});
  auto& slide = slideObject.AddComponent<KZ_ButtonSlideAnimation>();
  // The counter sits below a slide, so the test can see that its end is passed on to that slide.
  KZ_CountAnimation& counter = MakeCounter("Award Label", "58 $", slideObject);
  LogCapture capture;
  counter.GetNumber();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Award Label'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "58 $"));
  EXPECT_EQ(Shown(counter), "58 $");

  counter.Count();
  e.Step(kFrame);
  EXPECT_EQ(Shown(counter), "58 $");
  EXPECT_TRUE(counter.endedAnimation) << "a count that cannot run must not hold up its slide";
  EXPECT_TRUE(slide.endedAnimation);
}

}  // namespace
