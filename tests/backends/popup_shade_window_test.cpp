// A popup over the game's own menu in a real window (skipped where there is no display; run under
// xvfb-run -a): its box is solid, its shade darkens the screen beneath, and a click on a button it
// covers does nothing until the popup is closed. SIDEWAYS_SCREENSHOT_DIR keeps the two frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "backends/real_devices.hpp"
#include "backends/window_test_support.hpp"
#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/ui_theme.hpp"
#include "game/hud/KZ_InfoDisplayer.hpp"
#include "platform/engine/engine.hpp"

namespace {

using window_testing::Picture;

constexpr float kFrame = 1.0f / 60;

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

class PopupShadeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
    content::Register(e);
    ASSERT_TRUE(backends::InstallRealDevices(e, {"Sideways popup test", 800, 600, false}));
    mouse.emplace();
    e.LoadScene(content::kStartSceneIndex);
    e.RunFrames(5, kFrame);
  }

  engine::GameObject& Object(const std::string& name) {
    engine::GameObject* found = nullptr;
    e.VisitObjects(true, [&](const engine::GameObject& go) {
      if (go.name() == name) found = const_cast<engine::GameObject*>(&go);
      return found == nullptr;
    });
    if (!found) throw std::runtime_error("no object '" + name + "' in the menu");
    return *found;
  }
  // The middle of the object on the window, in pixels from the bottom-left.
  engine::Vec2 MiddleOf(const std::string& name) {
    const engine::Rect r = engine::ScreenRect(Object(name));
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void ClickOn(const std::string& name) {
    const engine::Vec2 at = MiddleOf(name);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    mouse->Move(x, y);
    mouse->Press(x, y);
    e.Step(kFrame);
    mouse->Release(x, y);
    e.RunFrames(3, kFrame);
  }
  Picture Shot(const std::string& keepAs) {
    Picture picture = window_testing::Screenshot(keepAs);
    EXPECT_EQ(picture.width, 800) << "no screenshot";
    return picture;
  }

  engine::Engine e;
  std::optional<window_testing::TestMouse> mouse;
};

TEST_F(PopupShadeWindow, AShadeDarkensAndBlocksTheMenuUnderASolidPopupUntilItCloses) {
  const engine::Vec2 play = MiddleOf("Play Button");
  const Picture open = Shot("menu.png");
  ASSERT_GT(open.width, 0);

  KZ_InfoDisplayer::Instance()->ShowInfo(" ", "-  8000 ", InfoType::NotEnoughMoney);
  e.RunFrames(3, kFrame);
  const Picture covered = Shot("popup.png");
  ASSERT_GT(covered.width, 0);
  const auto px = [](const Picture& p, engine::Vec2 at) { return p.At(static_cast<int>(at.x), static_cast<int>(at.y)); };
  EXPECT_LT(Brightness(px(covered, play)), 0.5f * Brightness(px(open, play))) << "the Play button lies in the shade";
  // Inside the box's edge, clear of its words: the box's own fill, whatever stands behind it.
  const engine::Rect box = engine::ScreenRect(Object("Not Enough Money Box"));
  const engine::Color fill = content::LookOf(content::PanelStyle::Popup).fill;
  for (const engine::Vec2 at : {engine::Vec2{box.x + 6, box.y + box.height / 2}, {box.xMax() - 6, box.y + 10}}) {
    const engine::Color seen = px(covered, at);
    EXPECT_NEAR(seen.r, fill.r, 0.03f);
    EXPECT_NEAR(seen.g, fill.g, 0.03f);
    EXPECT_NEAR(seen.b, fill.b, 0.03f);
  }

  ClickOn("Play Button");
  EXPECT_FALSE(Object("Track Select Panel").activeInHierarchy()) << "the shade took the click";
  ClickOn("Not Enough Money Close Button");
  EXPECT_FALSE(Object("Not Enough Money Popup").activeInHierarchy());
  ClickOn("Play Button");
  EXPECT_TRUE(Object("Track Select Panel").activeInHierarchy()) << "with the popup closed the button works";
}

}  // namespace
