#include "content/sounds/sound_bank.hpp"

#include <memory>

#include "platform/engine/engine.hpp"

namespace content {
namespace {

struct PlaceholderClip {
  const char* path;
  const char* name;
  float seconds;
};

// Silent clips known by their length only, long enough for what plays them.
constexpr PlaceholderClip kClips[] = {
    {"Sounds/CountingPoints", "CountingPoints", 0.5f},
    {"Sounds/LabelSlide", "LabelSlide", 0.3f},
    {"Sounds/Crash1", "Crash1", 0.8f},
    {"Sounds/Crash2", "Crash2", 0.9f},
    {"Sounds/Crash3", "Crash3", 1.1f},
    {"Music/MainMenu", "MainMenu", 120.0f},
    {"Music/Gameplay", "Gameplay", 180.0f},
};

}  // namespace

void RegisterSounds(engine::Resources& resources) {
  for (const PlaceholderClip& clip : kClips)
    resources.Register(clip.path, std::make_shared<engine::AudioClip>(clip.name, clip.seconds));
}

}  // namespace content
