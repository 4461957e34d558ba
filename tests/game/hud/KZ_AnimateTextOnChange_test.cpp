/*
 * Exercises a component that watches the Text on its own object and answers a new string in the
 * next frame with a tint, an animation clip or a shake. Changes in the first second after it is
 * added are not animated, so the Animator helper runs past that time before a test alters the
 * label. The tests then step frames to see how long each effect is held and what it returns to.
 */
#include "game/hud/KZ_AnimateTextOnChange.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

constexpr Color kResting = Color::White();
constexpr Color kGold{1, 0.8f, 0, 1};
constexpr Vec2 kPlace{300, 200};

class AnimateTextTest : public ui_testing::UiFixture {
 protected:
  GameObject& hud = MakeCanvas("HUD");
  GameObject& label = MakePart("Coins", hud, kPlace, {200, 40});
  Text& text = label.AddComponent<Text>("500");

  // Without the clip a tint is not faded, so a test can read it without regard to time.
  KZ_AnimateTextOnChange& Animator(bool withAnimation = true) {
    if (withAnimation) label.AddComponent<Animation>().AddClip({"Pop", 0.2f});
    auto& animator = label.AddComponent<KZ_AnimateTextOnChange>();
    e.RunFor(1.05, kFrame);  // past the game's first second
    return animator;
  }
  // Changes the text and runs the frame that notices it.
  void Change(const char* to) {
    text.text = to;
    e.Step(kFrame);
  }
  Vec2 place() const { return label.GetComponent<RectTransform>()->anchoredPosition; }
};

TEST_F(AnimateTextTest, TintsByTheDirectionOfTheChange) {
  const struct {
    const char* what;
    bool red, colour;
    const char *from, *to;
    Color tint;
  } cases[] = {
      {"fall, red", true, false, "500", "300", Color::Red()},
      {"rise, red", true, false, "300", "500", kResting},
      {"rise, red overrides colour", true, true, "300", "500", kResting},
      {"fall, colour", false, true, "500", "300", kGold},
      {"text to number, red", true, false, "Coins", "300", kResting},
      {"no tint", false, false, "500", "300", kResting},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    text.text = c.from;
    // The row before may have left the label tinted, so its colour is put back before the new
    // animator is added.
    text.color = kResting;
    KZ_AnimateTextOnChange& animator = Animator(false);
    animator.changeColorToRedOnLowerValue = c.red;
    animator.changeColorOnChange = c.colour;
    animator.color = kGold;
    Change(c.to);
    EXPECT_EQ(text.color, c.tint);
    // Each row adds its own animator; the old one has to go, or two would react to the same label.
    e.Destroy(&animator);
    e.Step(kFrame);
  }
}

TEST_F(AnimateTextTest, TheTintFadesBackOnceTheAnimationHasPlayed) {
  KZ_AnimateTextOnChange& animator = Animator();
  animator.changeColorToRedOnLowerValue = true;
  Change("300");
  ASSERT_EQ(text.color, Color::Red());
  EXPECT_TRUE(label.GetComponent<Animation>()->IsPlaying("Pop"));
  // 0.15 s is still inside the 0.2 s clip. The further 0.1 s below passes its end, so the fade is
  // under way when it is measured.
  e.RunFor(0.15, kFrame);
  EXPECT_EQ(text.color, Color::Red()) << "held while the animation plays";

  e.RunFor(0.1, kFrame);
  const Color before = text.color;
  e.Step(kFrame);
  // Each frame closes this share of the remaining gap, about a sixth: from green 0 the first step
  // gives 0.167 and the second 0.306.
  const float share = kFrame * 10;
  EXPECT_NEAR(text.color.g, before.g + (kResting.g - before.g) * share, 1e-6f);
  EXPECT_EQ(text.color.r, 1);
  e.RunFor(1, kFrame);
  EXPECT_NEAR(text.color.g, 1, 1e-3f);
}

TEST_F(AnimateTextTest, ATintStaysWhenPermanentOrWithoutAnAnimation) {
  // The pass without a clip comes first, because the Animation added to the label is not removed
  // between passes.
  for (bool withAnimation : {false, true}) {
    SCOPED_TRACE(withAnimation);
    text.color = kResting;
    text.text = "500";
    KZ_AnimateTextOnChange& animator = Animator(withAnimation);
    animator.changeColorToRedOnLowerValue = true;
    animator.permanent = withAnimation;
    Change("300");
    e.RunFor(2, kFrame);
    EXPECT_EQ(text.color, Color::Red());
    e.Destroy(&animator);
    e.Step(kFrame);
  }
}

TEST_F(AnimateTextTest, ChangesInTheFirstSecondAreNotAnimated) {
  label.AddComponent<Animation>().AddClip({"Pop", 0.2f});
  auto& animator = label.AddComponent<KZ_AnimateTextOnChange>();
  animator.changeColorToRedOnLowerValue = animator.shake = true;
  e.RunFor(0.5, kFrame);
  text.color = kGold;  // the label settles on its colour meanwhile
  Change("300");
  EXPECT_EQ(text.color, kGold);
  EXPECT_FALSE(label.GetComponent<Animation>()->isPlaying());
  EXPECT_EQ(place(), kPlace);

  e.RunFor(0.6, kFrame);
  Change("400");
  // The last change is a fall, so there is a red tint to fade from.
  Change("200");
  e.RunFor(1, kFrame);
  EXPECT_NEAR(text.color.g, kGold.g, 1e-3f) << "fades back to the colour of the first second";
}

TEST_F(AnimateTextTest, AShakeLastsItsDamageTimeAndPutsTheLabelBack) {
  KZ_AnimateTextOnChange& animator = Animator();
  animator.shake = true;
  Change("501");
  const Vec2 moved = place();
  EXPECT_NE(moved, kPlace);
  EXPECT_LE(std::fabs(moved.x - kPlace.x), 10);
  EXPECT_LE(std::fabs(moved.y - kPlace.y), 10);
  // Change has already run one frame, so these four make five. Three more make eight, or 0.133 s,
  // which is past the shake's end.
  e.RunFrames(4, kFrame);
  EXPECT_NE(place(), kPlace) << "0.083 s of 0.1";
  e.RunFrames(3, kFrame);
  EXPECT_EQ(place(), kPlace);

  Change("502");
  label.SetActive(false);  // hidden mid-shake
  // The place must be restored by the hiding itself, as no frame runs before the check.
  EXPECT_EQ(place(), kPlace);
}

TEST_F(AnimateTextTest, ShakeOnEnableShakesOnceAtStart) {
  // The Animator helper is not used here, since it would run past the start, which is when this
  // shake happens.
  auto& animator = label.AddComponent<KZ_AnimateTextOnChange>();
  animator.shakeOnEnable = true;
  e.Step(kFrame);
  EXPECT_NE(place(), kPlace);
  e.RunFor(0.2, kFrame);
  EXPECT_EQ(place(), kPlace);
}

}  // namespace
