#pragma once
// The game's sounds and music, under "Sounds/" and "Music/", all synthesised in code. A clip is
// made the first time anything asks for it and then kept for the rest of the process, so engines
// made one after another (tests, benchmarks) share it and start-up pays for nothing unused.
#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/audio/audio_clip.hpp"

namespace engine {
class Resources;
}

namespace content {

struct BankSound {
  const char* path;
  // Synthesises the clip afresh (the bank calls it once and keeps the result).
  std::shared_ptr<engine::AudioClip> (*make)();
  // The clip made once for the process.
  std::shared_ptr<engine::AudioClip> (*shared)();
};

std::span<const BankSound> BankSounds();

// The process's clip at `path`; null for a path the bank does not hold.
std::shared_ptr<const engine::AudioClip> BankClip(std::string_view path);

void RegisterSounds(engine::Resources& resources);

}  // namespace content
