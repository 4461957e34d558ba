/*
 * Keeps a scripted input state that callers edit between polls and that Poll hands out as a copy.
 * Releasing a key, mouse button or finger looks at the last polled state: if it was held there, it
 * is let go at once, otherwise the release waits until the next poll has reported it held.
 * Pressing again before that poll cancels the waiting release. Gamepad changes go straight into
 * the state, with no such wait.
 */
#include "platform/engine/input/null_input_device.hpp"

#include <algorithm>

#include "platform/engine/log.hpp"

namespace engine {

namespace {

size_t Index(KeyCode key) { return static_cast<size_t>(key); }
size_t Index(MouseButton button) { return static_cast<size_t>(button); }

bool HasFinger(const std::vector<TouchContact>& touches, int fingerId) {
  return std::any_of(touches.begin(), touches.end(),
                     [&](const TouchContact& t) { return t.fingerId == fingerId; });
}

}  // namespace

InputSnapshot NullInputDevice::Poll() {
  InputSnapshot out = state_;
  // Taken before the waiting releases are applied, so it matches what the caller receives; the
  // release methods decide by it.
  lastPolled_ = state_;
  // Scroll and text cover the time since the last poll, so they start over, while positions and
  // held controls carry on.
  state_.scrollDelta = {};
  state_.text.clear();
  // A key tapped between two polls is held in `out` and dropped here, so the next poll shows it
  // up.
  state_.keys &= ~keysToRelease_;
  keysToRelease_.reset();
  for (size_t b = 0; b < kMouseButtonCount; ++b)
    if (buttonsToRelease_[b]) state_.mouseButtons[b] = buttonsToRelease_[b] = false;
  std::erase_if(state_.touches, [&](const TouchContact& t) {
    return std::find(fingersToLift_.begin(), fingersToLift_.end(), t.fingerId) != fingersToLift_.end();
  });
  fingersToLift_.clear();
  return out;
}

void NullInputDevice::PressKey(KeyCode key) {
  if (key == KeyCode::None) return;
  state_.keys.set(Index(key));
  keysToRelease_.reset(Index(key));
}

void NullInputDevice::ReleaseKey(KeyCode key) {
  // Also ends a release of KeyCode::None, which PressKey never sets.
  if (!state_.keys.test(Index(key))) return;
  if (lastPolled_.keys.test(Index(key)))
    state_.keys.reset(Index(key));
  else
    keysToRelease_.set(Index(key));
}

void NullInputDevice::PressPointer(MouseButton button) {
  state_.pointerPresent = true;
  state_.mouseButtons[Index(button)] = true;
  buttonsToRelease_[Index(button)] = false;
}

void NullInputDevice::ReleasePointer(MouseButton button) {
  if (!state_.mouseButtons[Index(button)]) return;
  if (lastPolled_.mouseButtons[Index(button)])
    state_.mouseButtons[Index(button)] = false;
  else
    buttonsToRelease_[Index(button)] = true;
}

void NullInputDevice::Touch(int fingerId, Vec2 position) {
  std::erase(fingersToLift_, fingerId);
  for (auto& t : state_.touches)
    if (t.fingerId == fingerId) {
      t.position = position;
      return;
    }
  state_.touches.push_back({fingerId, position});
}

void NullInputDevice::LiftTouch(int fingerId) {
  if (!HasFinger(state_.touches, fingerId)) return;
  if (!HasFinger(lastPolled_.touches, fingerId)) {
    if (std::find(fingersToLift_.begin(), fingersToLift_.end(), fingerId) == fingersToLift_.end())
      fingersToLift_.push_back(fingerId);
    return;
  }
  std::erase_if(state_.touches, [&](const TouchContact& t) { return t.fingerId == fingerId; });
}

int NullInputDevice::ConnectGamepad(std::string name) {
  GamepadState pad;
  // Ids only count up, so a disconnected pad's id does not pass to a later one.
  pad.id = nextPadId_++;
  pad.name = std::move(name);
  state_.gamepads.push_back(std::move(pad));
  return state_.gamepads.back().id;
}

void NullInputDevice::DisconnectGamepad(int id) {
  std::erase_if(state_.gamepads, [&](const GamepadState& p) { return p.id == id; });
}

// The pointer leads into the state and is for use at once, as connecting or disconnecting a pad
// may invalidate it. An unknown id is logged and gives null, which makes the setters do nothing.
GamepadState* NullInputDevice::Pad(int id) {
  for (auto& pad : state_.gamepads)
    if (pad.id == id) return &pad;
  Log().Error("Scripted input: no gamepad with id " + std::to_string(id) + " is connected");
  return nullptr;
}

void NullInputDevice::SetGamepadButton(int id, std::string_view button, bool held) {
  if (GamepadState* pad = Pad(id)) pad->buttons[std::string(button)] = held;
}

void NullInputDevice::SetGamepadAxis(int id, std::string_view axis, float value) {
  if (GamepadState* pad = Pad(id)) pad->axes[std::string(axis)] = Clamp(value, -1.0f, 1.0f);
}

}  // namespace engine
