#pragma once
// A scene's playlist: shuffled once when it first runs, then, after a start delay, its clips are
// played one after another, once each, with a pause after every track, round and round in that one
// order. Waits run in game time, so a paused race holds the playlist too. Without a player of its
// own it plays on the soundtrack manager's, the run's one music player.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

class MusicSystem : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> audioSourse;
  engine::Handle<engine::Text> textBox;  // optional: the running track's name
  int32_t startDelay = 0;      // s
  int32_t inBetweenDelay = 0;  // s
  std::vector<std::shared_ptr<const engine::AudioClip>> musicClips;

  void shuffleClips();
  // Cuts the running track (or the start delay) and plays the next track at once.
  void skipMusic();

  int currentClipIndex() const { return currntMusicClipindex; }

  void OnStarted() override;

 private:
  engine::Routine startMusic();
  engine::Routine nextMusic();
  void Advance();
  engine::AudioSource* Player() const;

  int32_t currntMusicClipindex = 0;
  engine::RoutineHandle co;
};
