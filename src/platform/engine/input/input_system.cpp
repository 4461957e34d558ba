/*
 * Turns one device snapshot per frame into key edges, touch phases and smoothed axes. BeginFrame
 * shifts the current snapshot to the previous one, polls, then updates touches and each binding's
 * state; the getters only read those results. Binding state is matched to the map by index, so the
 * two vectors must keep the same order.
 */
#include "platform/engine/input/input_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {}

void InputSystem::BeginFrame() {
  // Must come before the poll: the Down and Up queries compare these two snapshots.
  before_ = std::move(now_);
  now_ = device().Poll();
  UpdateTouches();
  const auto& bindings = map_.bindings();
  // Bindings defined since the last frame gain a state at rest; existing ones keep their smoothing
  // and held history.
  bindings_.resize(bindings.size());
  const float dt = engine_.time().unscaledDeltaTime();
  for (size_t i = 0; i < bindings.size(); ++i) UpdateBinding(bindings[i], bindings_[i], dt);
}

void InputSystem::UpdateBinding(const InputBinding& binding, BindingState& state, float dt) const {
  auto anyHeld = [&](const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return Held(now_, k); });
  };
  bool positive = anyHeld(binding.positiveKeys);
  float analog = 0;
  for (const GamepadState& pad : now_.gamepads) {
    if (!binding.gamepadButton.empty() && pad.Button(binding.gamepadButton)) positive = true;
    if (binding.gamepadAxis.empty()) continue;
    const float v = pad.Axis(binding.gamepadAxis);
    // With several pads connected, the strongest deflection wins, whatever its sign: -0.8 beats
    // 0.5.
    if (std::fabs(v) > std::fabs(analog)) analog = v;
  }
  if (std::fabs(analog) < binding.deadZone) analog = 0;
  // Opposite keys held together cancel to 0, which lets the analog value through, though the
  // button still counts as held.
  const float digital = (positive ? 1.0f : 0.0f) - (anyHeld(binding.negativeKeys) ? 1.0f : 0.0f);

  state.wasHeld = state.held;
  state.held = positive;
  if (digital != 0) {
    state.raw = digital;
    // With smoothed at 0.6 and digital at -1 the product is negative, so the value restarts from
    // 0; at sensitivity 3 and dt 0.1 it then reaches -0.3 instead of 0.3.
    if (binding.snap && state.smoothed * digital < 0) state.smoothed = 0;
    state.smoothed = MoveTowards(state.smoothed, digital, binding.sensitivity * dt);
  } else if (analog != 0) {
    state.raw = state.smoothed = analog;
  } else {
    state.raw = 0;
    state.smoothed = MoveTowards(state.smoothed, 0, binding.gravity * dt);
  }
}

void InputSystem::UpdateTouches() {
  std::vector<Touch> previous = std::move(touches_);
  // A finger reported as Ended last frame is dropped here, so that phase lasts one frame and a
  // reused id starts again as Began.
  std::erase_if(previous, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  touches_.clear();
  for (const TouchContact& contact : now_.touches) {
    auto it = std::find_if(previous.begin(), previous.end(),
                           [&](const Touch& t) { return t.fingerId == contact.fingerId; });
    Touch touch{contact.fingerId, contact.position, {}, TouchPhase::Began};
    if (it != previous.end()) {
      touch.deltaPosition = contact.position - it->position;
      touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
      // Matched fingers leave the list, so what remains after the loop is the fingers that were
      // lifted.
      previous.erase(it);
    }
    touches_.push_back(touch);
  }
  for (Touch& lifted : previous) {
    lifted.deltaPosition = {};
    lifted.phase = TouchPhase::Ended;
    touches_.push_back(lifted);
  }
}

const InputSystem::BindingState* InputSystem::Binding(std::string_view name) const {
  if (auto index = map_.IndexOf(name)) {
    // A binding defined since the last poll reads as at rest until the next one.
    return *index < bindings_.size() ? &bindings_[*index] : nullptr;
  }
  // insert reports true only for a name not yet in the set, which keeps a query made every frame
  // from flooding the log.
  if (reportedUnknown_.insert(std::string(name)).second)
    Log().Error("Input: no button or axis named '" + std::string(name) + "' in the input map");
  return nullptr;
}

bool InputSystem::GetButton(std::string_view name) const {
  const BindingState* s = Binding(name);
  return s && s->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
  const BindingState* s = Binding(name);
  return s && s->held && !s->wasHeld;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
  const BindingState* s = Binding(name);
  return s && !s->held && s->wasHeld;
}

float InputSystem::GetAxis(std::string_view name) const {
  const BindingState* s = Binding(name);
  return s ? s->smoothed : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  const BindingState* s = Binding(name);
  return s ? s->raw : 0.0f;
}

}  // namespace engine
