/*
 * Checks where RectTransform places a rectangle, from one level of anchors through nested parents
 * to the scaling done by the canvas. Tests set layout fields and read the result straight away
 * without stepping the engine, so a rect has to reflect the current fields of itself, its parents
 * and the canvas. Two results matter throughout: rect() is relative to the parent in canvas units,
 * while screenRect() is in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// Uses a small screen with scaling off, so one canvas unit is one pixel and expected numbers can
// be worked out by hand.
class RectLayout : public ui_testing::UiFixture {
 protected:
  RectLayout() {
    ui.screen() = {400, 200};
    canvas.GetComponent<Canvas>()->scaleWithScreenSize = false;
  }
  // The initializer runs before the constructor body, so the canvas already exists when the body
  // changes its settings.
  GameObject& canvas = MakeCanvas("hud");
};

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(RectLayout, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  // Size is the anchor span times the parent size plus sizeDelta; the pivot is then placed
  // relative to the anchors and shifted by anchoredPosition. For the top-right point, x is 400 -
  // 10 - 50 = 340. For the stretch with margins, the width is 400 - 20 = 380, and centring it
  // leaves 10 on each side.
  const Case cases[] = {
      {"centred point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
      {"pivot at the corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {200, 100, 100, 50}},
      {"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"top-right point", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {340, 140, 50, 50}},
      {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
      {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 380, 180}},
      {"stretch moved", {0, 0}, {1, 1}, {.5f, .5f}, {5, -5}, {0, 0}, {5, -5, 400, 200}},
      {"bar across the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, {0, 170, 400, 30}},
      {"left half", {0, 0}, {.5f, 1}, {0, .5f}, {0, 0}, {0, 0}, {0, 0, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& go = e.CreateObject(c.what);
    go.transform().SetParent(&canvas.transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    // Both agree here because the parent canvas starts at the origin with a scale of 1.
    ExpectRect(rect.rect(), c.expected);
    ExpectRect(rect.screenRect(), c.expected);
  }
}

TEST_F(RectLayout, NestedRectsLayOutInTheirParentsRect) {
  GameObject& window = MakePart("window", canvas, {100, 50}, {200, 100});
  GameObject& body = e.CreateObject("body");
  body.transform().SetParent(&window.transform());
  auto& bodyRect = body.AddComponent<RectTransform>();
  bodyRect.anchorMin = {0, 0};
  bodyRect.anchorMax = {1, 1};
  // Stretched over a 200 x 100 window, this leaves 180 x 80 with a margin of 10 all round.
  bodyRect.sizeDelta = {-20, -20};
  // An object without a RectTransform takes over its parent's rect, so the icon below it is laid
  // out in the body: 110 + 5 = 115 across and 60 + 5 = 65 up.
  GameObject& plain = e.CreateObject("no rect of its own");
  plain.transform().SetParent(&body.transform());
  GameObject& icon = MakePart("icon", plain, {5, 5}, {10, 10});

  ExpectRect(bodyRect.rect(), {10, 10, 180, 80});
  ExpectRect(bodyRect.screenRect(), {110, 60, 180, 80});
  ExpectRect(ScreenRect(plain), {110, 60, 180, 80});
  ExpectRect(icon.GetComponent<RectTransform>()->screenRect(), {115, 65, 10, 10});

  SCOPED_TRACE("a child follows its parent's size");
  // Only the window changes; the body's width follows as 300 - 20 = 280.
  window.GetComponent<RectTransform>()->sizeDelta = {300, 100};
  ExpectRect(bodyRect.screenRect(), {110, 60, 280, 80});
}

TEST_F(RectLayout, CanvasScalesTheInterfaceWithTheScreen) {
  auto& settings = *canvas.GetComponent<Canvas>();
  settings.scaleWithScreenSize = true;
  settings.referenceResolution = {1920, 1080};
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // Match 0 follows the width, 1 the height, and values between blend the two ratios
  // geometrically. At 1920 x 540 the ratios are 1 and 0.5, so a match of 0.5 gives the square root
  // of 0.5, about 0.707, and not the average 0.75.
  const Case cases[] = {
      {1920, 1080, 0.5f, 1}, {960, 540, 0.5f, 0.5f}, {3840, 2160, 0, 2},
      {1920, 540, 0, 1},     {1920, 540, 1, 0.5f},   {1920, 540, 0.5f, std::sqrt(0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                 std::to_string(c.match));
    ui.screen() = {c.width, c.height};
    settings.matchWidthOrHeight = c.match;
    EXPECT_NEAR(settings.scaleFactor(), c.scale, 1e-5f);
    // The canvas size is the screen divided by the scale: 1920 pixels at scale 0.5 are 3840 units
    // wide.
    EXPECT_NEAR(settings.size().x, c.width / c.scale, 1e-2f);
  }

  ui.screen() = {960, 540};
  settings.matchWidthOrHeight = 0.5f;
  GameObject& button = MakePart("button", canvas, {860, 490}, {200, 100});
  ExpectRect(button.GetComponent<RectTransform>()->rect(), {860, 490, 200, 100});
  // Half the reference resolution gives scale 0.5, which halves position and size on screen while
  // rect() above keeps its canvas units.
  ExpectRect(ScreenRect(button), {430, 245, 100, 50});

  settings.scaleWithScreenSize = false;
  settings.constantScaleFactor = 2;
  // A constant factor ignores the screen size, and the result is not clipped to it: 860 x 2 = 1720
  // lies beyond the 960 pixel width.
  ExpectRect(ScreenRect(button), {1720, 980, 400, 200});
}

}  // namespace
