#pragma once
// Puts the engine's sound on the system's output. Without a sound device (a server, CI) the engine
// keeps its null audio device, which keeps time just the same.
#include <string>

#include "platform/engine/runtime.hpp"

namespace backends {

// True when the engine's audio now plays through the device named `deviceName` (empty: the
// system's default output), or already did. False, with one information line, when none opens.
bool InstallOpenAlAudio(engine::Engine& engine, const std::string& deviceName = {});

}  // namespace backends
