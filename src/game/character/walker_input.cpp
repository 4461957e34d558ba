/*
 * Turns keyboard, mouse and pad state into the walker's axes and calls. OnCreated looks up the
 * components beside it; each frame then switches the walker on or off, fills its axes when the
 * on-screen controls are off, and handles the buttons last.
 */
#include "game/character/walker_input.hpp"

#include <cmath>
#include <string>

#include "game/character/CharacterControl.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace walker_input {

void AddWalkerBindings(engine::InputMap& map) {
  if (!map.Find(kCrouch))
    map.Define({.name = std::string(kCrouch), .positiveKeys = {engine::KeyCode::C}, .gamepadButton = "B"});
  if (!map.Find(kRun))
    map.Define({.name = std::string(kRun), .positiveKeys = {engine::KeyCode::LeftShift}, .gamepadButton = "LeftStick"});
  enterexit::AddInteractBinding(map);
}

}  // namespace walker_input

void WalkerInput::OnCreated() {
  walker_ = GetComponent<CharacterControl>();
  player_ = GetComponent<enterexit::EnterExitPlayer>();
  mover_ = GetComponent<engine::CharacterController>();
  input_ = &engine().Get<engine::InputSystem>();
}

void WalkerInput::OnFrame() {
  CharacterControl* walker = walker_.get();
  enterexit::EnterExitPlayer* player = player_.get();
  if (!walker || !player) return;
  const bool onFoot = player->canControl && !player->inVehicle();
  if (walker->enabled() != onFoot) walker->setEnabled(onFoot);
  // Buttons are still read in a vehicle, because Interact is also the way out.
  if (!player->canControl) return;
  if (onFoot && !vehicle::Settings().mobileControllerEnabled) ReadAxes(*walker);
  ReadButtons(*walker, *player);
}

void WalkerInput::ReadAxes(CharacterControl& walker) {
  engine::Vec2 run{input_->GetAxisRaw("Horizontal"), input_->GetAxisRaw("Vertical")};
  const float length = run.Length();
  // Two keys held give (1, 1), length 1.41, cut to (0.71, 0.71) so that diagonal walking is no
  // faster; a half-pushed stick keeps its length.
  walker.RunAxis = length > 1 ? run / length : run;

  const engine::Vec2 pointer = input_->mousePosition();
  const bool holding = input_->GetMouseButton(engine::MouseButton::Right);
  engine::Vec2 look;
  // The frame in which the button goes down turns nothing, as that movement began before the hold.
  // After it, 10 pixels give a look of 1.
  if (holding && looking_) look = (pointer - lastPointer_) * walker_input::kMouseLook;
  looking_ = holding;
  lastPointer_ = pointer;
  if (!input_->gamepads().empty()) {
    const engine::GamepadState& pad = input_->gamepads().front();
    const auto live = [](float v) { return std::abs(v) < walker_input::kStickDeadZone ? 0.0f : v; };
    // Each stick axis is tested alone: (0.1, 0.5) becomes (0, 0.75).
    look = look + engine::Vec2{live(pad.Axis("RightStickX")), live(pad.Axis("RightStickY"))} * walker_input::kStickLook;
  }
  walker.LookAxis = look;
}

void WalkerInput::ReadButtons(CharacterControl& walker, enterexit::EnterExitPlayer& player) {
  if (input_->GetButtonDown(enterexit::kInteractInput)) {
    player.Interact();
    return;
  }
  if (player.inVehicle()) return;
  const engine::CharacterController* mover = mover_.get();
  if (input_->GetButtonDown(walker_input::kJump) && mover && mover->isGrounded()) walker.Jump();
  if (input_->GetButtonDown(walker_input::kCrouch)) walker.crouching() ? walker.Stand() : walker.Crouch();
  // Tested after the toggle, so a walker that has just crouched, or found no room to stand,
  // ignores Run.
  if (walker.crouching()) return;
  if (input_->GetButtonDown(walker_input::kRun)) walker.Run();
  if (input_->GetButtonUp(walker_input::kRun)) walker.Walk();
}
