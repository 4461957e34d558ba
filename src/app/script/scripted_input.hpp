#pragma once
// Keys a script presses, added to whatever the input module's device reports: the window's keys
// and pads in a windowed run, the null device headless. A tapped key is held for one poll.
#include <bitset>
#include <memory>

#include "platform/engine/input/input.hpp"

namespace app::script {

class ScriptedInput final : public engine::InputDevice {
 public:
  // Polls `own` when set, else `fallback` (the input module's null device, which it keeps).
  ScriptedInput(std::unique_ptr<engine::InputDevice> own, engine::InputDevice& fallback);

  engine::InputSnapshot Poll() override;
  void Tap(engine::KeyCode key);

  // The scripted device of `input`, wrapped around its device the first time.
  static ScriptedInput& Of(engine::InputSystem& input);

 private:
  std::unique_ptr<engine::InputDevice> own_;
  engine::InputDevice& fallback_;
  std::bitset<engine::kKeyCodeCount> taps_;
};

}  // namespace app::script
