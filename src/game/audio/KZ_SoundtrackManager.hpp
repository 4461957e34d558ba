#pragma once
// The one music player of the run: it survives every scene load and, one second (of game time)
// after a scene becomes active, switches to the menu soundtrack in the menu and the lobby and to
// the gameplay soundtrack anywhere else, restarting only when the soundtrack changes. A scene that
// carries its own copy loses it at once, so there is never a second player.
#include "platform/engine/engine.hpp"

class KZ_SoundtrackManager : public engine::Component {
 public:
  static KZ_SoundtrackManager* Instance() { return instance_.get(); }
  // The player on the same object; the options set its volume.
  engine::Handle<engine::AudioSource> audioSource;

  // The soundtrack of the scene at `buildIndex`: the menu's in the menu and the lobby.
  static bool PlaysMenuSoundtrack(int buildIndex);

  void OnCreated() override;
  void OnStarted() override;

 private:
  engine::Routine PlayWithDelay(int buildIndex);

  static inline engine::Handle<KZ_SoundtrackManager> instance_;
};
