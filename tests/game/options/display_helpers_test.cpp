// The small display helpers: the quality buttons, the frame-rate cap and counter, the two safe-area
// fitters and the language chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/options/ChangeQualty.hpp"
#include "game/options/FPSLIMIT.hpp"
#include "game/options/LocalizationDropDownGen2.hpp"
#include "game/options/SafeAreaFitter.hpp"
#include "game/options/ScreenSafeArea.hpp"
#include "game/options/ShowFPS.hpp"
#include "platform/engine/display/display_fixture.hpp"
#include "platform/localization/localization.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// The display fixture is a plain second base beside the gtest one. Bases are built before members,
// so `display` exists by the time the quality reference binds to it.
class DisplayHelpers : public ::testing::Test, protected test::DisplayFixture {
 protected:
  QualitySettings& quality = display.quality();
};

// The canvas starts disabled, so finding it enabled after one frame shows that the component
// switched it on. Despite its name, `meddd` picks level 4, "Ultra", the finest.
TEST_F(DisplayHelpers, TheQualityButtonsPickTheLowestAndTheFinestLevel) {
  GameObject& canvas = e.CreateObject("Graphic");
  canvas.AddComponent<Canvas>().setEnabled(false);
  GameObject& go = e.CreateObject("Quality Buttons");
  auto& buttons = go.AddComponent<ChangeQualty>();
  buttons.Graphic = canvas.GetComponent<Canvas>();
  e.Step(kFrame);
  EXPECT_TRUE(canvas.GetComponent<Canvas>()->enabled());
  buttons.lowww();
  EXPECT_EQ(quality.level(), 0);
  buttons.meddd();
  EXPECT_EQ(quality.level(), 4);
  EXPECT_EQ(quality.levelName(), "Ultra");
}

TEST_F(DisplayHelpers, TheFrameRateCapTurnsVSyncOffAndHoldsItsTarget) {
  EXPECT_EQ(window->vSyncCount(), 1);
  e.CreateObject("Limit").AddComponent<FPSLIMIT>();
  e.Step(kFrame);
  EXPECT_EQ(quality.vSyncCount(), 0);
  EXPECT_EQ(window->vSyncCount(), 0);
  EXPECT_EQ(quality.targetFrameRate(), 60);
  // The cap is applied again on later frames, not just at the start: a target of 144 set from
  // elsewhere is back at 60 after one step.
  quality.setTargetFrameRate(144);
  e.Step(kFrame);
  EXPECT_EQ(quality.targetFrameRate(), 60);
}

TEST_F(DisplayHelpers, TheFrameRateCounterShowsAWholeFigureAboutEveryRefresh) {
  auto& label = e.CreateObject("Frame Rate").AddComponent<Text>();
  auto& counter = e.CreateObject("Counter").AddComponent<ShowFPS>();
  counter.refresh = 0.5f;
  counter.m_TEXT = &label;
  std::vector<std::string> shown;
  for (int i = 0; i < 120; ++i) {  // 2 s at 60 frames a second
    e.Step(kFrame);
    // Only changes of the text are recorded, so 120 frames shrink to the sequence of distinct
    // figures, and a short-lived wrong one would still show up as an extra entry.
    if (shown.empty() || shown.back() != label.text) shown.push_back(label.text);
  }
  // Nothing until the first figure, half a second in: never a "0 FPS" first.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "60 FPS"}));
  int updates = 0;
  float lastTimer = counter.timer;
  counter.avgFramerate = 0;
  for (int i = 0; i < 60; ++i) {
    e.Step(1.0f / 30);
    // The counter's timer runs down and is refilled when a new figure is taken, so a rise between
    // two frames marks one refresh. Sixty frames of 1/30 s make 2 s, which at 0.5 s a refresh is
    // about four; the margin of one allows for where the refills fall among the frames.
    if (counter.timer > lastTimer) ++updates;
    lastTimer = counter.timer;
  }
  EXPECT_NEAR(updates, 4, 1) << "about twice a second over two seconds";
  EXPECT_EQ(label.text, "30 FPS");

  // At time scale 0 game time stands still while frames go on. A rate worked out from a zero frame
  // time would be meaningless, so the label has to stay as it was.
  e.time().setTimeScale(0);
  e.RunFrames(30, kFrame);
  EXPECT_EQ(label.text, "30 FPS") << "a paused game keeps the last figure";
}

// One screen and the anchors expected on it. `area` is x, y, width and height in pixels; `min` and
// `max` are its corners as fractions of the surface. For 2000 by 1000 with {100, 50, 1800, 900},
// min is 100/2000 and 50/1000, both 0.05, and max is 1900/2000 and 950/1000, both 0.95.
struct SafeAreaCase {
  const char* name;
  int width, height;
  Rect area;  // empty: the whole screen
  Vec2 min, max;
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// base, since DisplayHelpers already has one.
class SafeAreas : public DisplayHelpers, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreas, BothFittersPutThePanelOnTheSafeArea) {
  const SafeAreaCase c = GetParam();
  window->state().width = c.width;
  window->state().height = c.height;
  window->state().safeArea = c.area;
  GameObject& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // The UI system keeps a screen size of its own, apart from the window's, so a test that resizes
  // one has to set the other to match.
  e.Get<UiSystem>().screen() = {c.width, c.height};
  GameObject& following = e.CreateObject("Following");
  following.transform().SetParent(&canvas.transform());
  auto& followingRect = following.AddComponent<RectTransform>();
  following.AddComponent<SafeAreaFitter>();
  GameObject& once = e.CreateObject("Once");
  once.transform().SetParent(&canvas.transform());
  auto& onceRect = once.AddComponent<RectTransform>();
  once.AddComponent<ScreenSafeArea>().canvas = canvas.GetComponent<Canvas>();
  e.Step(kFrame);
  for (const RectTransform* rect : {&followingRect, &onceRect}) {
    SCOPED_TRACE(rect->objectName());
    EXPECT_NEAR(rect->anchorMin.x, c.min.x, 1e-4);
    EXPECT_NEAR(rect->anchorMin.y, c.min.y, 1e-4);
    EXPECT_NEAR(rect->anchorMax.x, c.max.x, 1e-4);
    EXPECT_NEAR(rect->anchorMax.y, c.max.y, 1e-4);
  }
  // Compared with what the display reports and not with `c.area`, because an empty area in the
  // table stands for the whole screen.
  EXPECT_EQ(once.GetComponent<ScreenSafeArea>()->currentSafeArea, display.screen().safeArea());

  // The screen turns: the frame-by-frame fitter follows, the one-off one stays.
  window->state().width = c.height;
  // Both sizes are taken from the case, not from the window, whose width has just been
  // overwritten.
  window->state().height = c.width;
  window->state().safeArea = {};
  e.Get<UiSystem>().screen() = {c.height, c.width};
  e.RunFrames(2, kFrame);
  EXPECT_EQ(followingRect.anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(followingRect.anchorMax, (Vec2{1, 1}));
  // The one-off fitter still holds the first screen's fraction. With the notch on the left that is
  // 132/2340, about 0.056, where a fitter that followed the turn would have 0.
  EXPECT_NEAR(onceRect.anchorMin.x, c.min.x, 1e-4);
}

// Vertical positions count up from the bottom, so the notch on top of the portrait screen lowers
// max.y to 2250/2340, about 0.96, and leaves min.y at 0. The lambda turns the case name into part
// of the test name, so those names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreas,
    ::testing::Values(SafeAreaCase{"WholeScreen", 1280, 720, {}, {0, 0}, {1, 1}},
                      SafeAreaCase{"NotchOnTheLeft", 2340, 1080, {132, 0, 2208, 1080}, {132 / 2340.0f, 0}, {1, 1}},
                      SafeAreaCase{"RoundedCornersAllRound", 2000, 1000, {100, 50, 1800, 900}, {0.05f, 0.05f},
                                   {0.95f, 0.95f}},
                      SafeAreaCase{"PortraitNotchOnTop", 1080, 2340, {0, 0, 1080, 2250}, {0, 0},
                                   {1, 2250 / 2340.0f}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& param) { return std::string(param.param.name); });

// Fractions of a surface 0 by 0 would mean dividing by zero, so the anchors fall back to the full
// range from 0 to 1.
TEST(SafeAnchors, ANothingSizedSurfaceGivesTheWholeOfIt) {
  const engine::SafeAnchors anchors = engine::AnchorsFor({0, 0, 10, 10}, 0, 0);
  EXPECT_EQ(anchors.min, (Vec2{0, 0}));
  EXPECT_EQ(anchors.max, (Vec2{1, 1}));
}

TEST(LanguageChooser, ListsTheLocalesWithTheSelectedOneChosenAndSelectsWhatIsPicked) {
  Engine e;
  auto& languages = e.Get<localization::Localization>();
  ASSERT_EQ(languages.availableLocales().size(), 3u) << "the game's own string tables";
  // Selected before the subscription below, so the count covers only what the chooser itself sets
  // off.
  languages.SelectLocale(1);
  int selections = 0;
  languages.selectedLocaleChanged.Subscribe([&] { ++selections; });
  GameObject& go = e.CreateObject("Language");
  auto& list = go.AddComponent<Dropdown>();
  go.AddComponent<LocalizationDropDownGen2>().dropdown = &list;
  e.Step(kFrame);
  EXPECT_EQ(list.options(), (std::vector<std::string>{"English", "Deutsch", "Español"}));
  EXPECT_EQ(list.value(), 1);
  EXPECT_EQ(selections, 0) << "showing the current choice selects nothing";
  // The position in the list is also the locale's index: entry 2, "Español", selects "es". The
  // choice is stored as well, under the key for the selected locale.
  list.setValue(2);
  EXPECT_EQ(languages.selectedLocale()->identifier, "es");
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(e.preferences().GetString(localization::kSelectedLocaleKey), "es");
}

}  // namespace
