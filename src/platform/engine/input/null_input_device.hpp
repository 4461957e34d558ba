#pragma once
// The input device used while no backend is set (tests, headless runs, the autopilot): nothing is
// pressed until a caller scripts it. A key, button or finger pressed and released before the next
// poll is reported held for that one poll, so a scripted tap is never lost.
#include <string>
#include <string_view>

#include "platform/engine/input/input_device.hpp"

namespace engine {

class NullInputDevice final : public InputDevice {
 public:
  InputSnapshot Poll() override;

  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void MovePointer(Vec2 position) {
    state_.pointerPosition = position;
    state_.pointerPresent = true;
  }
  void PressPointer(MouseButton button = MouseButton::Left);
  void ReleasePointer(MouseButton button = MouseButton::Left);
  void Scroll(Vec2 delta) { state_.scrollDelta = state_.scrollDelta + delta; }
  void Type(std::string_view utf8) { state_.text += utf8; }
  // Puts a finger down or moves it.
  void Touch(int fingerId, Vec2 position);
  void LiftTouch(int fingerId);
  // Returns the new pad's id.
  int ConnectGamepad(std::string name);
  void DisconnectGamepad(int id);
  void SetGamepadButton(int id, std::string_view button, bool held);
  void SetGamepadAxis(int id, std::string_view axis, float value);

 private:
  GamepadState* Pad(int id);

  InputSnapshot state_;
  InputSnapshot lastPolled_;
  // Released before any poll saw them held; let go right after the next poll.
  std::bitset<kKeyCodeCount> keysToRelease_;
  std::array<bool, kMouseButtonCount> buttonsToRelease_{};
  std::vector<int> fingersToLift_;
  int nextPadId_ = 1;
};

}  // namespace engine
