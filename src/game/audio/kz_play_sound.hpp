#pragma once
// Plays one clip picked at random from a set, at a slightly varied pitch, for interface and prop
// sounds raised by events. Each call is a one-shot, so quick repeats overlap instead of cutting.
// Its player (the object's own, or one it adds) goes to the effects group unless routed already.
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

class KZ_PlaySound : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::AudioClip>> sounds;
  engine::Vec2 pitchRange{0.9f, 1.1f};  // lower and upper bound, both inclusive
  float volume = 1;

  void OnCreated() override;
  // The pitch follows the time scale, so a paused game (scale 0) plays at pitch 0.
  void PlayCurrentSound();

 private:
  engine::Handle<engine::AudioSource> source_;
};
