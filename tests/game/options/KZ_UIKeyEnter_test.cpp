/*
 * Presses, holds and releases keys, counting the clicks that reach a non-interactable button whose
 * KZ_UIKeyEnter listens for the input named in inputName.
 */
#include "game/options/KZ_UIKeyEnter.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class KeyEnterTest : public ui_testing::UiFixture {};

TEST_F(KeyEnterTest, TheNamedInputButtonClicksTheButtonEvenWhenNotInteractable) {
  const struct {
    const char* inputName;
    KeyCode key;
    int clicks;
  } cases[] = {
      {"Submit", KeyCode::Return, 1},
      {"Submit", KeyCode::Escape, 0},
      {"Cancel", KeyCode::Escape, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputName);
    GameObject& go = MakePanel("Next", MakeCanvas("Menu"), {0, 0}, {100, 40});
    auto& button = go.AddComponent<Button>();
    button.interactable = false;
    go.AddComponent<KZ_UIKeyEnter>().inputName = c.inputName;
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    pointer.PressKey(c.key);
    e.RunFrames(3, kFrame);
    EXPECT_EQ(clicks, c.clicks) << "once per press, not per frame held";
    pointer.ReleaseKey(c.key);
    // This frame lets the release be seen; without it the next press could pass for the key still
    // being held.
    e.Step(kFrame);
    pointer.PressKey(c.key);
    e.Step(kFrame);
    EXPECT_EQ(clicks, 2 * c.clicks);
    // Released before the next row, which builds a new button but shares the same keys.
    pointer.ReleaseKey(c.key);
    e.Step(kFrame);
  }
}

}  // namespace
