/*
 * Moves the pointer over an element and checks where its info box appears: the offset from the
 * pointer, the flip and lift at the screen's edges, and that the box hides when the pointer
 * leaves.
 */
#include "game/options/KZ_UIShowInfoOnMouseEnter.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class ShowInfoTest : public ui_testing::UiFixture {
 protected:
  GameObject& canvas = MakeCanvas("Garage");
  GameObject& box = MakeInfoBox();

  GameObject& MakeInfoBox() {
    GameObject& go = MakePart("Engine Info", canvas, {0, 0}, {200, 100});
    go.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    return go;
  }
  KZ_UIShowInfoOnMouseEnter& MakeHoverable(Vec2 at, Vec2 size) {
    auto& hover = MakePanel("Engine Upgrade", canvas, at, size).AddComponent<KZ_UIShowInfoOnMouseEnter>();
    hover.info = &box;
    return hover;
  }
  Vec2 BoxCentre() const { return ScreenRect(box).center(); }
};

TEST_F(ShowInfoTest, ShowsTheBoxBesideThePointerAndKeepsItOnScreen) {
  // The centre sits 135 right of the pointer and 50 below it: (150, 150) gives (285, 100). At x
  // 1800 the right edge would be 1800 + 135 + 100 = 2035, past the 1920 width, so the centre goes
  // to 1800 - 135 = 1665. At y 20 the centre would be -30 and is raised to 50, half the box's
  // height.
  const struct {
    const char* what;
    Vec2 elementAt, elementSize, pointer, centre;
  } cases[] = {
      {"right of the pointer", {100, 100}, {200, 100}, {150, 150}, {285, 100}},
      {"flipped left at the right edge", {1700, 500}, {200, 100}, {1800, 550}, {1665, 500}},
      {"lifted off the bottom edge", {100, 0}, {200, 40}, {150, 20}, {285, 50}},
      {"flipped in the top right corner", {1800, 1040}, {120, 40}, {1900, 1075}, {1765, 1025}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KZ_UIShowInfoOnMouseEnter& hover = MakeHoverable(c.elementAt, c.elementSize);
    MoveTo({1000, 800});
    EXPECT_FALSE(box.activeSelf());
    MoveTo(c.pointer);
    ASSERT_TRUE(box.activeSelf());
    EXPECT_EQ(BoxCentre(), c.centre);
    MoveTo({1000, 800});
    EXPECT_FALSE(box.activeSelf());
    // Removed so that the next row's element is the only one under the pointer.
    e.Destroy(&hover.gameObject());
    e.Step(kFrame);
  }
}

TEST_F(ShowInfoTest, OffsetsArePixelsOnAScaledCanvas) {
  ui.screen() = {3840, 2160};  // two pixels a canvas unit
  MakeHoverable({100, 100}, {200, 100});
  e.Step(kFrame);
  MoveTo({300, 300});
  ASSERT_TRUE(box.activeSelf());
  // The offset stays 135 and 50 pixels although the box itself doubles to 400.
  EXPECT_EQ(BoxCentre(), Vec2(435, 250));
  EXPECT_EQ(ScreenRect(box).width, 400);
}

TEST_F(ShowInfoTest, TheBoxFollowsThePointerWhileShown) {
  MakeHoverable({100, 100}, {400, 200});
  e.Step(kFrame);
  MoveTo({150, 150});
  MoveTo({300, 250});
  EXPECT_EQ(BoxCentre(), Vec2(435, 200));
}

}  // namespace
