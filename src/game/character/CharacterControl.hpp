#pragma once
// The first-person walker, on the walker's body next to its character mover. Every frame it moves
// the body by its velocity: RunAxis (x sideways, y ahead) times the speed on the ground, its own
// vertical part for jumps and falls, pulled down by gravity while airborne; and turns it by
// LookAxis (x turns the body, y tilts the camera child, within lookXLimit either way). Left Shift
// held runs. The on-screen buttons call Jump, Run, Walk, Crouch and Stand, and the walker shows
// only the buttons that make sense now (jump while grounded, walk while running, stand while
// crouching, crouch while standing).
//
// The engine's capsule keeps its shape whatever the body's scale, so crouching also halves the
// capsule's height (and standing gives it back) as it halves the body; a walker crouching under
// something too low to stand up in stays crouched.
#include "platform/engine/engine.hpp"

class Footsteps;

class CharacterControl : public engine::Component {
 public:
  float walkingSpeed = 7.5f;   // m/s
  float runningSpeed = 11.5f;  // m/s
  float gravity = 20;          // m/s^2
  engine::Handle<engine::Camera> playerCamera;
  float lookSpeed = 2;    // degrees per unit of look axis per frame
  float lookXLimit = 45;  // degrees
  float jumpHeight = 3;   // m/s upwards
  engine::Vec2 RunAxis;
  engine::Vec2 LookAxis;
  bool canMove = true;
  engine::Handle<engine::GameObject> walk_Btn;
  engine::Handle<engine::GameObject> jump_Button;
  engine::Handle<engine::GameObject> crouch_Button;
  engine::Handle<engine::GameObject> stand_button;

  void Jump();
  void Run();
  void Walk();
  void Crouch();
  void Stand();

  // Puts the walker at `position` facing `rotation`, at rest (a respawn).
  void PutAt(engine::Vec3 position, engine::Quat rotation);

  bool crouching() const { return crouching_; }
  bool running() const { return walkingSpeed == runningSpeed; }
  // The body's velocity as the walker moves it, m/s; its y carries jumps and falls.
  engine::Vec3 velocity() const { return moveDirection; }
  float pitch() const { return rotationX; }
  // The stance's height of the capsule, m.
  float standingHeight() const { return standingHeight_; }

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

 private:
  void Move(float dt);
  void Look();
  static void Show(engine::GameObject* button, bool shown);
  // Room above the crouching capsule to stand up in.
  bool RoomToStand() const;

  float normalSpeed = 7.5f;
  float crouchSpeed = 4;
  engine::Vec3 crouchScale{1, 0.5f, 1};
  engine::Vec3 playerScale{1, 1, 1};
  engine::Handle<engine::CharacterController> characterController;
  engine::Vec3 moveDirection;
  float rotationX = 0;
  engine::Handle<Footsteps> footsteps;
  float walk_volum_min = 0.2f;
  float walk_volum_max = 0.6f;
  float walk_step_distance = 0.4f;

  const engine::InputSystem* input_ = nullptr;
  bool crouching_ = false;
  float standingHeight_ = 0;
};
