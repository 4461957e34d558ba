/*
 * Swaps the engine's audio device for an OpenAL one if one opens, and otherwise leaves the current
 * device in place and logs why.
 */
#include "backends/audio/install_openal_audio.hpp"

#include "backends/audio/openal_audio_device.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/log.hpp"

namespace backends {

bool InstallOpenAlAudio(engine::Engine& engine, const std::string& deviceName) {
  engine::AudioSystem& audio = engine.Get<engine::AudioSystem>();
  // A repeated call changes nothing, even when it names another device.
  if (dynamic_cast<OpenAlAudioDevice*>(&audio.device())) return true;
  std::string failure;
  std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open(engine.time(), deviceName, failure);
  if (!device) {
    engine::Log().Info("No sound device (" + failure + "): running with the null audio device");
    return false;
  }
  engine::Log().Info("Sound: playing through '" + device->deviceName() + "'");
  audio.SetDevice(std::move(device));
  return true;
}

}  // namespace backends
