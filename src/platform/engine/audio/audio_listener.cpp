/*
 * Keeps the audio system's list of listeners in step with which ones are enabled. Enabling asks
 * for the system with Get, while disabling uses Find and skips the removal when there is none.
 */
#include "platform/engine/audio/audio_listener.hpp"

#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

void AudioListener::OnEnabled() { engine().Get<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisabled() {
  if (auto* system = engine().Find<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace engine
