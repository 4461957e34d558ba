/*
 * Opens the sound output in steps, device, then context, then making it current, and undoes the
 * earlier steps when a later one fails. A flag shared by Open and the destructor turns a second
 * Open away for as long as the first object lives.
 */
#include "backends/audio/openal_context.hpp"

#include "backends/audio/quiet_sound_libraries.hpp"

namespace backends {
namespace {

bool contextOpen = false;

std::string Described(const std::string& deviceName) {
  return deviceName.empty() ? "the default sound device" : "sound device '" + deviceName + "'";
}

}  // namespace

std::unique_ptr<OpenAlContext> OpenAlContext::Open(const std::string& deviceName, std::string& failure) {
  if (contextOpen) {
    failure = "a sound device is already open";
    return nullptr;
  }
  QuietSoundLibraries();
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    failure = Described(deviceName) + " could not be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The error code is read while the device is still open, as the query needs its handle.
    failure = Described(deviceName) + " gave no playback context (ALC error " +
              std::to_string(alcGetError(device)) + ")";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  contextOpen = true;
  return std::unique_ptr<OpenAlContext>(new OpenAlContext(device, context, name ? name : "unnamed"));
}

OpenAlContext::~OpenAlContext() {
  // A context must not be current while it is destroyed, and a device closes only after its
  // contexts are gone, which fixes the order here.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  contextOpen = false;
}

}  // namespace backends
