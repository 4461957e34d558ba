#pragma once
// The player's hands on the walker, beside its CharacterControl and EnterExitPlayer: keys, mouse
// and pad become the walker's axes and buttons, and the walker moves only while its player may
// control it and is on foot (in a car, the car takes the inputs; another player's copy is moved by
// the network).
//
//   W A S D / arrows, left stick     RunAxis
//   mouse with the right button held, right stick    LookAxis
//   Space / pad Y        jump (on the ground)
//   C / pad B            crouch, and stand up again
//   Left Shift           run while held (CharacterControl reads it); pad: left stick pressed
//   E / pad X            get into the car in reach, and out again (enterexit::kInteractInput)
//
// With the on-screen controls on (vehicle settings), the screen's pads write the axes instead.
#include <string_view>

#include "platform/engine/engine.hpp"

class CharacterControl;
namespace enterexit {
class EnterExitPlayer;
}

namespace walker_input {

inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kCrouch = "Crouch";
inline constexpr std::string_view kRun = "Run";
// Degrees of turn per pixel the mouse moves, over the walker's lookSpeed; and per unit of stick.
inline constexpr float kMouseLook = 0.1f;
inline constexpr float kStickLook = 1.5f;
inline constexpr float kStickDeadZone = 0.15f;

// Binds Crouch, Run and Interact where the input map lacks them (Jump is one of the defaults).
void AddWalkerBindings(engine::InputMap& map);

}  // namespace walker_input

class WalkerInput : public engine::Component {
 public:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void ReadAxes(CharacterControl& walker);
  void ReadButtons(CharacterControl& walker, enterexit::EnterExitPlayer& player);

  engine::Handle<CharacterControl> walker_;
  engine::Handle<enterexit::EnterExitPlayer> player_;
  engine::Handle<engine::CharacterController> mover_;
  const engine::InputSystem* input_ = nullptr;
  engine::Vec2 lastPointer_;
  bool looking_ = false;
};
