// The focus that keys and pads move: nearest control in a direction, panels that take and give
// back the focus, "Cancel" running the newest panel's back action, and the controls that use the
// moves themselves.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/ui/ui_fixture.hpp"

namespace {

using namespace ui_testing;

class Focus : public UiFixture {
 protected:
  static constexpr Vec2 kButton{200, 80};

  // A button the pointer can land on, its bottom-left corner at `at`.
  Button& MakeButton(const char* name, GameObject& parent, Vec2 at) {
    return MakePanel(name, parent, at, kButton).AddComponent<Button>();
  }
  // Taps a key, one frame down and one up.
  void Tap(KeyCode key) {
    pointer.PressKey(key);
    e.Step(kFrame);
    pointer.ReleaseKey(key);
    e.Step(kFrame);
  }
  std::string SelectedName() const { return ui.selected() ? ui.selected()->objectName() : "none"; }

  GameObject& canvas = MakeCanvas("Canvas");
};

// Two rows and a lone button further down; a hidden and a locked button lie nearer than the
// ones the focus must reach, so skipping them shows.
//   Left     Middle   Right
//   Below    (Hidden) (Locked)
//                     Far
TEST_F(Focus, MovesToTheNearestControlInSightInTheDirectionAndStaysAtAnEdge) {
  canvas.AddComponent<UiPanel>();
  std::map<std::string, Button*> buttons;
  for (const auto& [name, at] : {std::pair{"Left", Vec2{100, 600}}, std::pair{"Middle", Vec2{400, 600}},
                                 std::pair{"Right", Vec2{700, 600}}, std::pair{"Below", Vec2{100, 400}},
                                 std::pair{"Far", Vec2{700, 200}}})
    buttons[name] = &MakeButton(name, canvas, at);
  MakeButton("Hidden", canvas, {400, 400}).gameObject().SetActive(false);
  MakeButton("Locked", canvas, {700, 400}).interactable = false;
  // Off the right of the screen: out of sight too.
  MakeButton("Off Screen", canvas, {2000, 600});
  e.Step(kFrame);

  struct Case {
    const char* from;
    KeyCode key;
    const char* to;
  };
  const Case cases[] = {
      {"Left", KeyCode::RightArrow, "Middle"}, {"Middle", KeyCode::RightArrow, "Right"},
      {"Right", KeyCode::RightArrow, "Right"},  // the edge, the screen's control beyond it unseen
      {"Left", KeyCode::UpArrow, "Left"},       {"Left", KeyCode::DownArrow, "Below"},
      {"Middle", KeyCode::DownArrow, "Below"},  // not the hidden one right below
      {"Right", KeyCode::DownArrow, "Far"},     // not the locked one right below
      {"Below", KeyCode::UpArrow, "Left"},      {"Far", KeyCode::LeftArrow, "Below"},
      {"Below", KeyCode::LeftArrow, "Below"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + std::string(KeyName(c.key)));
    ui.Select(buttons.at(c.from));
    Tap(c.key);
    EXPECT_EQ(SelectedName(), c.to);
  }
}

TEST_F(Focus, PadDPadMovesAndPressesLikeTheKeys) {
  canvas.AddComponent<UiPanel>();
  Button& left = MakeButton("Left", canvas, {100, 600});
  bool pressed = false;
  MakeButton("Right", canvas, {400, 600}).onClick.Subscribe([&] { pressed = true; });
  e.Step(kFrame);
  ui.Select(&left);
  const int pad = pointer.ConnectGamepad("Pad");
  for (const char* button : {"DPadRight", "A"}) {
    pointer.SetGamepadButton(pad, button, true);
    e.Step(kFrame);
    pointer.SetGamepadButton(pad, button, false);
    e.Step(kFrame);
  }
  EXPECT_EQ(SelectedName(), "Right");
  EXPECT_TRUE(pressed);
}

TEST_F(Focus, APanelTakesTheFocusAndGivesItBackToItsOpener) {
  canvas.AddComponent<UiPanel>();
  // Above the popup, up and to the left: in reach of an up move but for the popup being modal.
  Button& opener = MakeButton("Open", canvas, {100, 950});
  GameObject& popup = MakePanel("Popup", canvas, {300, 200}, {900, 700});
  popup.AddComponent<UiPanel>().modal = true;
  MakeButton("Popup First", popup, {100, 400});
  MakeButton("Popup Second", popup, {100, 200});
  popup.SetActive(false);
  opener.onClick.Subscribe([&] { popup.SetActive(true); });
  e.Step(kFrame);

  ui.Select(&opener);
  Tap(KeyCode::Return);
  EXPECT_EQ(SelectedName(), "Popup First") << "an opened panel puts the focus on its first control";
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(SelectedName(), "Popup First") << "a modal panel keeps the focus: the opener above is out of reach";
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(SelectedName(), "Popup Second");

  popup.SetActive(false);
  e.Step(kFrame);
  EXPECT_EQ(SelectedName(), "Open") << "closing gives the focus back to the control that opened it";
}

TEST_F(Focus, CancelRunsTheNewestOpenPanelsBackAction) {
  std::vector<std::string> backs;
  GameObject& screen = MakePart("Screen", canvas, {0, 0}, {1920, 1080});
  screen.AddComponent<UiPanel>().back = [&] { backs.push_back("screen"); };
  GameObject& overlay = MakePanel("Overlay", canvas, {100, 100}, {500, 500});
  overlay.AddComponent<UiPanel>().back = [&] {
    backs.push_back("overlay");
    overlay.SetActive(false);
  };
  e.Step(kFrame);

  Tap(KeyCode::Escape);
  Tap(KeyCode::Escape);
  EXPECT_EQ(backs, (std::vector<std::string>{"overlay", "screen"}));

  const int pad = pointer.ConnectGamepad("Pad");
  pointer.SetGamepadButton(pad, "B", true);
  e.Step(kFrame);
  EXPECT_EQ(backs.back(), "screen") << "pad B goes back too";
  EXPECT_EQ(backs.size(), 3u);
}

TEST_F(Focus, WithNoPanelOpenTheArrowsLeaveTheInterfaceAlone) {
  // A race's HUD: the arrows drive, and a control the pointer once pressed keeps no focus.
  GameObject& pause = MakePanel("Pause Panel", canvas, {0, 0}, {600, 600});
  pause.AddComponent<UiPanel>();
  MakeButton("Resume", pause, {100, 300});
  Button& hudButton = MakeButton("Hud Button", canvas, {1200, 600});
  MakeButton("Hud Other", canvas, {1500, 600});
  e.Step(kFrame);
  EXPECT_EQ(SelectedName(), "Resume");

  pause.SetActive(false);
  e.Step(kFrame);
  EXPECT_EQ(SelectedName(), "none") << "the last panel closed takes the focus with it";
  ui.Select(&hudButton);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(SelectedName(), "Hud Button");
}

TEST_F(Focus, ASliderStepsWithLeftAndRightAndAnOpenListPicksWithUpAndDown) {
  canvas.AddComponent<UiPanel>();
  GameObject& sliderPart = MakePanel("Distance", canvas, {100, 600}, {600, 40});
  auto& slider = sliderPart.AddComponent<Slider>();
  slider.setMinValue(50);
  slider.setMaxValue(2000);
  slider.setWholeNumbers(true);
  slider.SetValueWithoutNotify(500);
  auto& list = MakePanel("Language", canvas, {100, 300}, {400, 60}).AddComponent<Dropdown>();
  list.setOptions({"English", "Deutsch", "Español"});
  std::vector<int> picked;
  list.onValueChanged.Subscribe([&](int v) { picked.push_back(v); });
  e.Step(kFrame);

  ui.Select(&slider);
  Tap(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(slider.value(), 500 + 98) << "a twentieth of the range, whole";
  Tap(KeyCode::LeftArrow);
  Tap(KeyCode::LeftArrow);
  EXPECT_FLOAT_EQ(slider.value(), 500 - 98);
  EXPECT_EQ(SelectedName(), "Distance");

  Tap(KeyCode::DownArrow);
  EXPECT_EQ(SelectedName(), "Language") << "up and down leave a slider";
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(SelectedName(), "Language") << "a closed list lets the move through: at the edge, it stays";
  EXPECT_TRUE(picked.empty());
  Tap(KeyCode::Return);
  ASSERT_TRUE(list.isExpanded());
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(picked, (std::vector<int>{1, 2})) << "down picks the next, and stops at the last";
  EXPECT_TRUE(list.isExpanded());
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(list.value(), 1);
  Tap(KeyCode::Return);
  EXPECT_FALSE(list.isExpanded());
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(SelectedName(), "Distance");
}

}  // namespace
