#pragma once
// The input module. At the start of every frame it polls its device once; everything read during
// the frame answers from that one poll. "Down" and "Up" are true for exactly the frame whose poll
// first saw the change.
//
// Axes: GetAxisRaw is -1, 0 or +1 from the keys (or the gamepad's analog value, past its dead zone,
// while no key is held). GetAxis is the same smoothed for keys, moving at the binding's
// sensitivity and gravity by unscaled time so menus still respond while the game is paused; an
// analog stick is already smooth and is passed through. A name missing from the input map reads
// as at rest and is reported once.
//
// Until a backend is set, the device is the scripted null device (nullDevice()).
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/input_device.hpp"
#include "platform/engine/input/input_map.hpp"
#include "platform/engine/input/null_input_device.hpp"
#include "platform/engine/module.hpp"

namespace engine {

class Engine;

class InputSystem final : public Module {
 public:
  explicit InputSystem(Engine& engine);

  void BeginFrame() override;

  InputDevice& device() { return backend_ ? *backend_ : nullDevice_; }
  NullInputDevice& nullDevice() { return nullDevice_; }
  // Polls `device` from the next frame on; nullptr goes back to the null device.
  void SetDevice(std::unique_ptr<InputDevice> device) { backend_ = std::move(device); }
  // Hands back the backend (nullptr while the null device is in use) and goes back to the null
  // device, so that a caller can wrap the backend and set the wrapper.
  std::unique_ptr<InputDevice> TakeDevice() { return std::move(backend_); }

  InputMap& map() { return map_; }
  const InputMap& map() const { return map_; }

  bool GetKey(KeyCode key) const { return Held(now_, key); }
  bool GetKeyDown(KeyCode key) const { return Held(now_, key) && !Held(before_, key); }
  bool GetKeyUp(KeyCode key) const { return !Held(now_, key) && Held(before_, key); }

  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  Vec2 mousePosition() const { return now_.pointerPosition; }
  bool pointerPresent() const { return now_.pointerPresent; }
  Vec2 mouseScrollDelta() const { return now_.scrollDelta; }
  bool GetMouseButton(MouseButton b) const { return now_.mouseButtons[Index(b)]; }
  bool GetMouseButtonDown(MouseButton b) const {
    return GetMouseButton(b) && !before_.mouseButtons[Index(b)];
  }
  bool GetMouseButtonUp(MouseButton b) const { return !GetMouseButton(b) && before_.mouseButtons[Index(b)]; }

  // Fingers down this frame, plus those lifted since the last frame (phase Ended) for this frame.
  const std::vector<Touch>& touches() const { return touches_; }
  size_t touchCount() const { return touches_.size(); }

  const std::vector<GamepadState>& gamepads() const { return now_.gamepads; }
  // Text typed since the last frame, UTF-8.
  const std::string& inputString() const { return now_.text; }

 private:
  struct BindingState {
    bool held = false;
    bool wasHeld = false;
    float raw = 0;
    float smoothed = 0;
  };

  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
  static bool Held(const InputSnapshot& s, KeyCode key) {
    return key != KeyCode::None && s.keys.test(Index(key));
  }
  void UpdateBinding(const InputBinding& binding, BindingState& state, float dt) const;
  void UpdateTouches();
  // The state of `name`, or nullptr (reported once) when the map lacks it.
  const BindingState* Binding(std::string_view name) const;

  Engine& engine_;
  NullInputDevice nullDevice_;
  std::unique_ptr<InputDevice> backend_;
  InputMap map_ = InputMap::Defaults();
  InputSnapshot now_;
  InputSnapshot before_;
  std::vector<BindingState> bindings_;  // parallel to map_.bindings()
  std::vector<Touch> touches_;
  mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
