#include "game/options/color_picker_area.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/ui_fixture.hpp"

namespace {

using namespace engine;

class ColorPickerAreaTest : public ui_testing::UiFixture {
 protected:
  template <class Area>
  Area& MakeArea(const char* name, Vec2 at, Vec2 size) {
    Area& area = MakePanel(name, canvas, at, size).AddComponent<Area>();
    area.picker = &picker;
    return area;
  }

  GameObject& canvas = MakeCanvas("Garage");
  ColorPickerr& picker = canvas.AddComponent<ColorPickerr>();
  ColorPickerHueBar& hueBar = MakeArea<ColorPickerHueBar>("Hue Bar", {100, 100}, {720, 40});
  ColorPickerSVBox& svBox = MakeArea<ColorPickerSVBox>("SV Box", {100, 200}, {320, 320});
};

TEST_F(ColorPickerAreaTest, TheBarShowsEveryHueAndTheBoxTheChosenOne) {
  e.Step(kFrame);
  ASSERT_EQ(hueBar.cells().size(), 36u);
  ASSERT_EQ(svBox.cells().size(), 256u);
  EXPECT_NEAR(hueBar.cells().front()->color.g, 1.0f / 12, 1e-5f);  // 5 degrees: red, a twelfth green
  EXPECT_NEAR(hueBar.cells().back()->color.b, 1.0f / 12, 1e-5f);   // 355 degrees
  // Red: the box's top-right cell is nearly pure red, its bottom row nearly black.
  const Color topRight = svBox.cells().back()->color;
  EXPECT_GT(topRight.r, 0.9f);
  EXPECT_LT(topRight.g, 0.1f);
  EXPECT_LT(svBox.cells().front()->color.r, 0.1f);
  EXPECT_EQ(svBox.marker()->GetComponent<RectTransform>()->anchorMin, (Vec2{1, 1}));
}

TEST_F(ColorPickerAreaTest, PressingAndDraggingSetTheHueAndTheSaturationAndValue) {
  e.Step(kFrame);
  ClickAt({100 + 720 * 0.5f, 120});  // the bar's middle: cyan
  EXPECT_NEAR(picker.H(), 0.5f, 1e-3f);
  EXPECT_NEAR(picker.CurrentColor().g, 1, 1e-3f);
  EXPECT_NEAR(picker.CurrentColor().r, 0, 1e-3f);
  EXPECT_GT(svBox.cells().back()->color.b, 0.9f);  // the box follows the hue
  EXPECT_NEAR(hueBar.marker()->GetComponent<RectTransform>()->anchorMin.x, 0.5f, 1e-3f);

  MoveTo({100 + 80, 200 + 240});  // a quarter across, three quarters up the box
  Press();
  EXPECT_NEAR(picker.S(), 0.25f, 1e-3f);
  EXPECT_NEAR(picker.V(), 0.75f, 1e-3f);
  MoveTo({100 + 400, 200 + 160});  // dragged past the right edge: kept at full saturation
  MoveTo({100 + 420, 200 + 160});
  Release();
  EXPECT_EQ(picker.S(), 1);
  EXPECT_NEAR(picker.V(), 0.5f, 1e-3f);
  EXPECT_NEAR(picker.H(), 0.5f, 1e-3f);
}

}  // namespace
