#pragma once
// Step sounds while the walker moves on the ground: on a child of the walker's body that carries an
// audio player. At paceSpeed one step sounds every step_Distance seconds of grounded movement, and
// the pace follows the speed (running steps come quicker, crouching ones slower); each at a volume
// drawn between Volum_min and Volum_max, with a clip drawn from footstep_clip. Airborne the count
// waits; standing still it starts again. The walker hands over the volumes, the interval and its
// normal speed as the pace (CharacterControl).
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

class Footsteps : public engine::Component {
 public:
  float Volum_min = 0;
  float Volum_max = 0;
  float step_Distance = 0;  // s of movement between steps at paceSpeed
  float paceSpeed = 1;      // m/s

  // The step sounds, set when the walker is built.
  void SetClips(std::vector<std::shared_ptr<const engine::AudioClip>> clips) { footstep_clip = std::move(clips); }
  // Movement counted since the last step, in s at paceSpeed.
  float accumulatedSeconds() const { return accumulated_Distance; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Handle<engine::AudioSource> footstep_sound;
  std::vector<std::shared_ptr<const engine::AudioClip>> footstep_clip;
  engine::Handle<engine::CharacterController> characterControl;
  float accumulated_Distance = 0;
};
