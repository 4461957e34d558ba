/*
 * Wraps the input system's device and merges keys tapped by a script into the next poll's
 * snapshot.
 */
#include "app/script/scripted_input.hpp"

namespace app::script {

ScriptedInput::ScriptedInput(std::unique_ptr<engine::InputDevice> own, engine::InputDevice& fallback)
    : own_(std::move(own)), fallback_(fallback) {}

engine::InputSnapshot ScriptedInput::Poll() {
  engine::InputSnapshot snapshot = own_ ? own_->Poll() : fallback_.Poll();
  snapshot.keys |= taps_;
  taps_.reset();
  return snapshot;
}

void ScriptedInput::Tap(engine::KeyCode key) { taps_.set(static_cast<size_t>(key)); }

ScriptedInput& ScriptedInput::Of(engine::InputSystem& input) {
  // A device already wrapped is returned as it is, so repeated calls do not nest wrappers and taps
  // gather in one place.
  if (auto* scripted = dynamic_cast<ScriptedInput*>(&input.device())) return *scripted;
  auto scripted = std::make_unique<ScriptedInput>(input.TakeDevice(), input.nullDevice());
  ScriptedInput& ref = *scripted;
  input.SetDevice(std::move(scripted));
  return ref;
}

}  // namespace app::script
