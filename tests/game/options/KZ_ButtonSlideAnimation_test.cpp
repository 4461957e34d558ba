/*
 * Steps a UI element that waits off screen and slides to its resting place, and checks where it is
 * after a counted number of frames. Animate arms a slide; it then moves at once, or holds until
 * the slide named in playWhenThisEnds has set endedAnimation, which is how several are chained. A
 * slide with a counter beneath it sets that flag only when the count is done. Other tests cover
 * the sound and the slide that restarts whenever its object is shown.
 */
#include "game/options/KZ_ButtonSlideAnimation.hpp"

#include <gtest/gtest.h>

#include "content/assets.hpp"
#include "game/hud/KZ_CountAnimation.hpp"
#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

using SlideFrom = KZ_ButtonSlideAnimation::SlideFrom;

// 250 units a frame at the default speed: a slide from 2000 away takes 8 frames, 0.4 s.
constexpr float kStep = 0.05f;

class SlideTest : public ui_testing::UiFixture {
 protected:
  SlideTest() {
    content::RegisterAssets(e);
    e.Get<Resources>().SetAssetDirectory(SIDEWAYS_ASSET_DIR);
  }

  // The position given is the resting place, not the start. slideFrom is assigned after
  // AddComponent but before any frame, and the start position still follows it.
  KZ_ButtonSlideAnimation& MakeSlide(const char* name, Vec2 resting = {0, 0},
                                     SlideFrom from = SlideFrom::Left) {
    auto& slide = MakePart(name, panel, resting, {300, 60}).AddComponent<KZ_ButtonSlideAnimation>();
    slide.slideFrom = from;
    return slide;
  }
  static Vec2 At(const KZ_ButtonSlideAnimation& slide) {
    return slide.GetComponent<RectTransform>()->anchoredPosition;
  }
  static Transform* Sounds(const KZ_ButtonSlideAnimation& slide) {
    return slide.transform().Find("All Audio Sources");
  }

  GameObject& panel = MakeCanvas("Game Over Panel");
};

TEST_F(SlideTest, WaitsOffScreenOnItsSideUntilAnimated) {
  const struct {
    SlideFrom from;
    Vec2 start;
  } cases[] = {{SlideFrom::Left, {-2000, 40}},
               {SlideFrom::Right, {2000, 40}},
               {SlideFrom::Top, {30, 500}},
               {SlideFrom::Buttom, {30, -500}}};
  // Only the axis of travel is replaced, and by an absolute figure: resting at (30, 40), a slide
  // from the left starts at x -2000, not -1970, and keeps y 40.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    KZ_ButtonSlideAnimation& slide = MakeSlide("Label", {30, 40}, c.from);
    e.RunFrames(5, kStep);
    EXPECT_EQ(At(slide), c.start);
    EXPECT_EQ(slide.originalPosition, Vec2(30, 40));
  }
}

TEST_F(SlideTest, ArrivesAfterItsDistanceOverSpeedInUnscaledTime) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    e.time().setTimeScale(timeScale);
    KZ_ButtonSlideAnimation& slide = MakeSlide("Title");
    slide.Animate();
    // Seven frames cover 7 * 250 = 1750 of the 2000 units, leaving -250; the eighth closes the gap
    // exactly. A time scale of 0 gives the same figures.
    e.RunFrames(7, kStep);
    EXPECT_EQ(At(slide), Vec2(-250, 0));
    EXPECT_FALSE(slide.endedAnimation);
    e.Step(kStep);
    EXPECT_EQ(At(slide), Vec2(0, 0));
    EXPECT_TRUE(slide.endedAnimation);
    EXPECT_FALSE(slide.enabled()) << "a one-shot slide switches itself off";
  }
}

TEST_F(SlideTest, AChainedSlideWaitsForTheOneBefore) {
  KZ_ButtonSlideAnimation& first = MakeSlide("First");
  KZ_ButtonSlideAnimation& second = MakeSlide("Second", {0, -100});
  second.playWhenThisEnds = &first;
  e.Step(kStep);
  panel.BroadcastMessage("Animate");
  EXPECT_TRUE(first.actNow && second.actNow);

  e.RunFrames(7, kStep);
  EXPECT_EQ(At(second), Vec2(-2000, -100));
  e.Step(kStep);
  EXPECT_TRUE(first.endedAnimation);
  // The second has its own 2000 units to cover, so it is given eight more frames from here.
  e.RunFrames(8, kStep);
  EXPECT_EQ(At(second), Vec2(0, -100));
  EXPECT_TRUE(second.endedAnimation);
}

TEST_F(SlideTest, HandsOverToItsCounterAndEndsWhenTheCountIsDone) {
  KZ_ButtonSlideAnimation& points = MakeSlide("Points");
  GameObject& label = MakePart("Points Value", points.gameObject(), {0, 0}, {100, 40});
  Text& text = label.AddComponent<Text>("1200");
  auto& counter = label.AddComponent<KZ_CountAnimation>();
  KZ_ButtonSlideAnimation& next = MakeSlide("Quit Button", {0, -200});
  next.playWhenThisEnds = &points;
  e.Step(kStep);
  panel.BroadcastMessage("Animate");
  panel.BroadcastMessage("GetNumber");

  // Eight frames bring points to rest and start its counter, which shows 750 by then. One frame
  // later it reads the label's own 1200, and only then is the next slide released.
  e.RunFrames(8, kStep);
  EXPECT_EQ(At(points), Vec2(0, 0));
  EXPECT_TRUE(counter.actNow);
  EXPECT_FALSE(points.endedAnimation) << "held until the count is done";
  EXPECT_EQ(text.text, "750");
  EXPECT_EQ(At(next), Vec2(-2000, -200));
  e.Step(kStep);
  EXPECT_EQ(text.text, "1200");
  EXPECT_TRUE(points.endedAnimation);
  e.RunFrames(9, kStep);
  EXPECT_TRUE(next.endedAnimation);
}

TEST_F(SlideTest, PlaysTheSlideSoundOncePerSlideUnderTheElement) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    e.time().setTimeScale(timeScale);
    KZ_ButtonSlideAnimation& slide = MakeSlide("Label");  // 0.4 s, the 0.3 s clip is shorter
    slide.Animate();
    e.Step(kStep);
    ASSERT_NE(Sounds(slide), nullptr);
    ASSERT_EQ(Sounds(slide)->childCount(), 1u);
    AudioSource* sound = slide.slidingAudioSource.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->objectName(), "LabelSlide");
    EXPECT_EQ(sound->clip()->name(), "LabelSlide");
    EXPECT_EQ(sound->spatialBlend, 0);
    for (int frame = 0; frame < 10; ++frame) {
      e.Step(kStep);
      EXPECT_LE(Sounds(slide)->childCount(), 1u);
    }
    EXPECT_TRUE(slide.endedAnimation);
  }
}

TEST_F(SlideTest, PlaySoundDecidesWhetherArrivalStopsTheSound) {
  for (bool playSound : {true, false}) {
    SCOPED_TRACE(playSound);
    KZ_ButtonSlideAnimation& slide = MakeSlide("Label");
    slide.speed = 10000;  // 0.2 s, within the clip
    slide.playSound = playSound;
    slide.Animate();
    e.RunFrames(4, kStep);
    ASSERT_TRUE(slide.endedAnimation);
    ASSERT_NE(slide.slidingAudioSource.get(), nullptr);
    // At speed 10000 the slide lands after four frames of 500 units, with 0.1 s of the clip left,
    // so isPlaying tells whether arrival cut it: true cuts it, false lets it play on.
    EXPECT_EQ(slide.slidingAudioSource->isPlaying(), !playSound);
  }
}

TEST_F(SlideTest, ARepeatingSlideRestartsEachTimeItIsShown) {
  KZ_ButtonSlideAnimation& slide = MakeSlide("Menu Button", {0, 10});
  slide.actWhenEnabled = true;
  GameObject& button = slide.gameObject();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    // actWhenEnabled was set on an object already active, so it takes an off and on to trigger it.
    // The slide is back at its start before a frame has run, with no call to Animate.
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_EQ(At(slide), Vec2(-2000, 10));
    EXPECT_FALSE(slide.endedAnimation);
    e.RunFrames(8, kStep);
    EXPECT_EQ(At(slide), Vec2(0, 10));
    EXPECT_TRUE(slide.endedAnimation);
    e.Step(kStep);
    EXPECT_TRUE(slide.enabled());
  }
}

}  // namespace
