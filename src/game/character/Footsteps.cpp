/*
 * Adds up scaled time while the parent's mover travels on the ground, and plays a random clip at a
 * random volume once the sum passes step_Distance.
 */
#include "game/character/Footsteps.hpp"

#include <algorithm>
#include <cmath>

void Footsteps::OnCreated() {
  footstep_sound = GetComponent<engine::AudioSource>();
  characterControl = GetComponentInParent<engine::CharacterController>(true);
}

void Footsteps::OnFrame() {
  const engine::CharacterController* mover = characterControl.get();
  if (!mover || !mover->isGrounded()) return;
  if (mover->velocity() == engine::Vec3::Zero()) {
    accumulated_Distance = 0;
    return;
  }
  const engine::Vec3 v = mover->velocity();
  const float speed = std::sqrt(v.x * v.x + v.z * v.z);
  // With paceSpeed 7.5, moving at 3.75 m/s counts half of each frame's time, so steps come half as
  // often. The floor of 0.1 prevents a division by zero.
  accumulated_Distance += engine().time().deltaTime() * speed / std::max(paceSpeed, 0.1f);
  if (accumulated_Distance <= step_Distance) return;
  accumulated_Distance = 0;
  engine::AudioSource* player = footstep_sound.get();
  if (!player || footstep_clip.empty()) return;
  engine::Random& random = engine().random();
  player->volume = random.Range(Volum_min, Volum_max);
  player->setClip(footstep_clip[static_cast<size_t>(random.Range(0, static_cast<int>(footstep_clip.size())))]);
  player->Play();
}
