/*
 * Checks the rules that sliders, toggles, dropdowns, input fields and canvas groups keep when code
 * sets them directly, with no pointer or frame step involved. The usual pattern is to subscribe a
 * lambda that appends to a vector, change the control, then compare both its state and the list of
 * notifications. That list shows values after clamping or trimming, and shows nothing for silent
 * setters or for changes that change nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

// GoogleTest constructs the fixture anew for each test, so a test starts with an empty engine.
class Controls : public ::testing::Test {
 protected:
  template <class T>
  T& Make(const char* name) {
    return e.CreateObject(name).AddComponent<T>();
  }
  Engine e;
};

TEST_F(Controls, SliderKeepsItsValueInRangeAndNotifiesOnlyOnChange) {
  auto& slider = Make<Slider>("volume");
  slider.setMaxValue(10);
  std::vector<float> heard;
  slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
  struct Case {
    bool whole;
    float set;
    float expected;
  };
  // The range is 0 to 10. With whole numbers on, values are rounded as well as clamped: 3.4 gives
  // 3, 3.6 gives 4, and 12.7 still ends at 10.
  const Case cases[] = {{false, 3.4f, 3.4f}, {false, -5, 0},    {false, 15, 10}, {true, 3.4f, 3},
                        {true, 3.6f, 4},     {true, 12.7f, 10}, {true, -0.4f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + (c.whole ? " whole" : ""));
    slider.setWholeNumbers(c.whole);
    // Starts from a value that no case expects, so the setValue below is a real change. The clear
    // then drops anything setWholeNumbers may have announced.
    slider.SetValueWithoutNotify(5.5f);
    heard.clear();
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
    EXPECT_EQ(heard, (std::vector<float>{c.expected}));
    slider.setValue(c.set);
    EXPECT_EQ(heard.size(), 1u) << "setting the same value again is no change";
  }

  heard.clear();
  slider.SetValueWithoutNotify(7);
  // NaN compares false with everything, so a plain range check would not catch it; the slider has
  // to keep 7 and stay silent.
  slider.setValue(NAN);
  EXPECT_FLOAT_EQ(slider.value(), 7);
  EXPECT_TRUE(heard.empty());
  // Shrinking the maximum moves the value from 7 to 4 and, unlike the silent setter, notifies. At
  // the top of the range the normalized value is 4 / 4 = 1.
  slider.setMaxValue(4);
  EXPECT_FLOAT_EQ(slider.value(), 4) << "a narrower range pulls the value in";
  EXPECT_EQ(heard, (std::vector<float>{4}));
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
}

TEST_F(Controls, ToggleNotifiesUnlessToldNotTo) {
  auto& toggle = Make<Toggle>("ghost");
  std::vector<bool> heard;
  toggle.onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
  toggle.setIsOn(true);
  toggle.setIsOn(true);
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle.isOn());
  toggle.setIsOn(true);
  // Of the four sets, the repeated true is no change and the false is silent, which leaves two
  // notifications.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(Controls, AToggleThatDoesNotSwitchItselfOnlyReportsTheClick) {
  for (bool switchesItself : {true, false}) {
    SCOPED_TRACE(switchesItself);
    auto& toggle = Make<Toggle>("radio");
    toggle.switchesItself = switchesItself;
    // Starts as true so that a false afterwards proves the handler ran and saw the toggle still
    // off.
    bool onAtClick = true;
    toggle.onClick.Subscribe([&] { onAtClick = toggle.isOn(); });
    toggle.OnSubmit();
    EXPECT_FALSE(onAtClick) << "the click is heard before any switch";
    EXPECT_EQ(toggle.isOn(), switchesItself);
    toggle.interactable = false;
    onAtClick = true;
    toggle.OnSubmit();
    EXPECT_TRUE(onAtClick) << "a toggle that cannot be used reports nothing";
  }
}

TEST_F(Controls, DropdownClampsItsChoiceAndShowsItInTheCaption) {
  auto& dropdown = Make<Dropdown>("quality");
  auto& caption = e.CreateObject("label").AddComponent<Text>();
  dropdown.captionText = &caption;
  std::vector<int> heard;
  dropdown.onValueChanged.Subscribe([&](int v) { heard.push_back(v); });

  // Filling the list shows the first option in the caption but notifies nobody: the only entry
  // expected in heard is the 2 from the clamped setValue(7).
  dropdown.setOptions({"Low", "Medium", "High"});
  EXPECT_EQ(caption.text, "Low");
  dropdown.setValue(7);
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(caption.text, "High");
  dropdown.setValue(2);
  dropdown.SetValueWithoutNotify(1);
  EXPECT_EQ(caption.text, "Medium");
  EXPECT_EQ(heard, (std::vector<int>{2}));

  dropdown.Show();
  EXPECT_TRUE(dropdown.isExpanded());
  dropdown.setValue(0);
  EXPECT_FALSE(dropdown.isExpanded()) << "picking an option closes the list";

  dropdown.setOptions({"Only"});
  dropdown.setValue(-3);
  EXPECT_EQ(dropdown.value(), 0);
  // An empty list falls back to value 0 with a blank caption, so 0 does not by itself mean that an
  // option exists.
  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(caption.text, "");
  dropdown.Show();
  EXPECT_FALSE(dropdown.isExpanded()) << "nothing to choose from";
}

TEST_F(Controls, InputFieldLimitCountsCharactersNotBytes) {
  auto& field = Make<InputField>("name");
  std::vector<std::string> heard;
  field.onValueChanged.Subscribe([&](const std::string& t) { heard.push_back(t); });
  field.setCharacterLimit(5);
  field.setText("Drifting");
  EXPECT_EQ(field.text(), "Drift");
  // Each of these characters takes two bytes in UTF-8. A limit of 5 keeps ten bytes; cutting at
  // five bytes would split the third character.
  field.setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // six e-acutes
  EXPECT_EQ(field.text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  // Lowering the limit trims text already in the field and notifies, which is the third entry in
  // heard.
  field.setCharacterLimit(2);
  EXPECT_EQ(field.text(), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(heard.size(), 3u);

  field.Type("x");
  EXPECT_EQ(field.text(), "\xC3\xA9\xC3\xA9") << "typing needs focus";
  // A limit of 0 means no limit: the field may now grow from two characters to four.
  field.setCharacterLimit(0);
  field.ActivateInputField();
  // The line break is dropped and the letters around it are kept.
  field.Type("a\nb");
  EXPECT_EQ(field.text(),
            "\xC3\xA9\xC3\xA9"
            "ab");
  // Removes b, then a, then one two-byte character, leaving a single e-acute.
  for (int i = 0; i < 3; ++i) field.Backspace();
  EXPECT_EQ(field.text(), "\xC3\xA9") << "one backspace takes one whole character";
}

TEST_F(Controls, CanvasGroupAlphaMultipliesDownNestedGroups) {
  GameObject& menu = e.CreateObject("menu");
  GameObject& panel = e.CreateObject("panel");
  GameObject& label = e.CreateObject("label");
  panel.transform().SetParent(&menu.transform());
  label.transform().SetParent(&panel.transform());
  auto& outer = menu.AddComponent<CanvasGroup>();
  auto& inner = panel.AddComponent<CanvasGroup>();
  outer.setAlpha(0.5f);
  inner.setAlpha(0.4f);
  // The label has no group of its own; it gets 0.5 x 0.4 = 0.2 from the two groups above it.
  EXPECT_FLOAT_EQ(EffectiveAlpha(label), 0.2f);
  inner.setEnabled(false);
  EXPECT_FLOAT_EQ(EffectiveAlpha(label), 0.5f) << "a disabled group does not fade";
  outer.setAlpha(3);
  EXPECT_FLOAT_EQ(outer.alpha(), 1);

  auto& button = label.AddComponent<Button>();
  EXPECT_TRUE(button.IsInteractable());
  // The button sits two levels below the outer group, so switching that group off has to reach it
  // through the panel between them.
  outer.interactable = false;
  EXPECT_FALSE(button.IsInteractable());
}

}  // namespace
