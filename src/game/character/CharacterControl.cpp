/*
 * Drives a walking body with a camera. Each frame Move turns RunAxis and the current speed into a
 * displacement, then Look applies LookAxis. The run, walk and crouch methods work by changing
 * walkingSpeed, which Move reads on the next frame, while Jump sets the vertical speed that Move
 * carries on. OnStarted must have stored the standing height before Crouch or Stand uses it.
 */
#include "game/character/CharacterControl.hpp"

#include "game/character/Footsteps.hpp"

namespace {

// Crouching and standing move the body by this much, so that the halved capsule keeps its feet
// where they were (the walker's capsule is 2 m tall).
constexpr float kCrouchDrop = 0.5f;  // m

}  // namespace

void CharacterControl::OnCreated() {
  footsteps = GetComponentInChildren<Footsteps>(true);
  input_ = &engine().Get<engine::InputSystem>();
}

void CharacterControl::OnStarted() {
  characterController = GetComponent<engine::CharacterController>();
  // Read once while upright; crouching, standing and the headroom check all measure from this
  // height.
  if (engine::CharacterController* mover = characterController.get()) standingHeight_ = mover->height();
  if (Footsteps* steps = footsteps.get()) {
    steps->Volum_min = walk_volum_min;
    steps->Volum_max = walk_volum_max;
    steps->step_Distance = walk_step_distance;
    steps->paceSpeed = normalSpeed;
  }
}

void CharacterControl::OnFrame() {
  Move(engine().time().deltaTime());
  // Looking comes after moving, so a turn affects the direction of travel from the next frame.
  if (canMove) Look();
}

void CharacterControl::Move(float dt) {
  engine::CharacterController* mover = characterController.get();
  if (!mover) return;
  const engine::Transform& body = transform();
  const engine::Vec3 forward = body.forward(), right = body.right();
  // With canMove off only the horizontal speed becomes zero; gravity still pulls the body down.
  const float speed = !canMove ? 0.0f : input_->GetKey(engine::KeyCode::LeftShift) ? runningSpeed : walkingSpeed;
  const float ahead = speed * RunAxis.y, sideways = speed * RunAxis.x;
  const engine::Vec3 across = forward * ahead + right * sideways;
  // The horizontal part is rebuilt each frame, but y is kept because it holds the jump or fall
  // speed built up so far.
  moveDirection = {across.x, moveDirection.y, across.z};
  if (mover->isGrounded()) {
    Show(jump_Button.get(), true);
  } else {
    // Gravity changes the speed here, and Move below scales that speed by dt again to get a
    // distance. A gravity of 10 over 0.02 s takes 0.2 off the speed.
    moveDirection.y -= gravity * dt;
    Show(jump_Button.get(), false);
  }
  mover->Move(moveDirection * dt);
}

void CharacterControl::Look() {
  // Pitch is accumulated and clamped here for the camera alone; yaw turns the whole body, so
  // forward() stays level.
  rotationX = engine::Clamp(rotationX - LookAxis.y * lookSpeed, -lookXLimit, lookXLimit);
  if (engine::Camera* camera = playerCamera.get()) camera->transform().setLocalRotation(engine::Quat::Euler(rotationX, 0, 0));
  transform().Rotate({0, LookAxis.x * lookSpeed, 0});
}

void CharacterControl::PutAt(engine::Vec3 position, engine::Quat rotation) {
  transform().SetPositionAndRotation(position, rotation);
  // Drops any fall or jump speed, so the body does not carry it to the new place.
  moveDirection = {};
}

// jumpHeight is used as an upward speed, not as a distance.
void CharacterControl::Jump() { moveDirection.y = jumpHeight; }

void CharacterControl::Run() {
  walkingSpeed = runningSpeed;
  Show(walk_Btn.get(), true);
}

void CharacterControl::Walk() {
  walkingSpeed = normalSpeed;
  Show(walk_Btn.get(), false);
}

void CharacterControl::Crouch() {
  // A second crouch would lower the body by another kCrouchDrop.
  if (crouching_) return;
  crouching_ = true;
  transform().setLocalScale(crouchScale);
  // A 2 m capsule at a scale of 0.5 becomes 1 m tall; its centre must then drop by half the lost
  // metre, 0.5 m, to keep the feet in place.
  if (engine::CharacterController* mover = characterController.get()) mover->setHeight(standingHeight_ * crouchScale.y);
  transform().setPosition(transform().position() - engine::Vec3{0, kCrouchDrop, 0});
  walkingSpeed = crouchSpeed;
  Show(stand_button.get(), true);
  Show(crouch_Button.get(), false);
}

void CharacterControl::Stand() {
  // When blocked overhead nothing changes, so the stand button stays up for another try.
  // RoomToStand needs the crouched height, so it runs before the height is restored.
  if (!crouching_ || !RoomToStand()) return;
  crouching_ = false;
  transform().setLocalScale(playerScale);
  // Raised before the capsule grows, so that its lower end does not reach into the floor.
  transform().setPosition(transform().position() + engine::Vec3{0, kCrouchDrop, 0});
  if (engine::CharacterController* mover = characterController.get()) mover->setHeight(standingHeight_);
  walkingSpeed = normalSpeed;
  Show(stand_button.get(), false);
  Show(crouch_Button.get(), true);
}

bool CharacterControl::RoomToStand() const {
  const engine::CharacterController* mover = characterController.get();
  if (!mover) return true;
  // Centre of the capsule's top sphere: a height of 1 m and a radius of 0.3 m put it 0.2 m above
  // the body's centre. Standing up to 2 m then sweeps it 1 m upwards.
  const engine::Vec3 head = transform().position() + engine::Vec3{0, mover->height() / 2 - mover->radius(), 0};
  // The sphere at the top of the crouching capsule, swept up by the height standing adds.
  const auto hit = engine().Get<engine::PhysicsWorld>().SphereCast(head, mover->radius() * 0.95f, engine::Vec3::Up(),
                                                                   standingHeight_ - mover->height(),
                                                                   engine::kDefaultRaycastLayers,
                                                                   engine::QueryTriggers::Ignore);
  return !hit;
}

void CharacterControl::Show(engine::GameObject* button, bool shown) {
  // Move calls this every frame, so SetActive is called only on a real change.
  if (button && button->activeSelf() != shown) button->SetActive(shown);
}
