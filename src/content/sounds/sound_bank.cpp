/*
 * Ties resource paths to the functions that synthesise their clips, in one table built at compile
 * time. Lookup by path and registration with the engine's resources both go through a row's
 * `shared` function, so whichever asks first makes the clip and later callers get that same one.
 */
#include "content/sounds/sound_bank.hpp"

#include <string>

#include "content/sounds/car_loops.hpp"
#include "content/sounds/crash_sounds.hpp"
#include "content/sounds/footstep_sounds.hpp"
#include "content/sounds/music_loops.hpp"
#include "content/sounds/ui_cues.hpp"
#include "platform/engine/resources/resource_loader.hpp"

namespace content {
namespace {

// One static per clip: made on first use, thread-safely, and never again.
template <std::shared_ptr<engine::AudioClip> (*Make)()>
std::shared_ptr<engine::AudioClip> Shared() {
  static const std::shared_ptr<engine::AudioClip> clip = Make();
  return clip;
}

// Each Make function gives its own instantiation of Shared, and so its own static clip. Listing
// one function under two paths would give both the same clip.
template <std::shared_ptr<engine::AudioClip> (*Make)()>
constexpr BankSound Entry(const char* path) {
  return {path, Make, &Shared<Make>};
}

constexpr BankSound kSounds[] = {
    Entry<MakeCountingPoints>("Sounds/CountingPoints"),
    Entry<MakeLabelSlide>("Sounds/LabelSlide"),
    Entry<MakeCountdownBeep>("Sounds/CountdownBeep"),
    Entry<MakeCountdownGo>("Sounds/CountdownGo"),
    Entry<MakeCrash1>("Sounds/Crash1"),
    Entry<MakeCrash2>("Sounds/Crash2"),
    Entry<MakeCrash3>("Sounds/Crash3"),
    Entry<MakeFootstep1>("Sounds/Footstep1"),
    Entry<MakeFootstep2>("Sounds/Footstep2"),
    Entry<MakeFootstep3>("Sounds/Footstep3"),
    Entry<MakeEngineNote>("Sounds/EngineNote"),
    Entry<MakeTyreSqueal>("Sounds/TyreSqueal"),
    Entry<MakeMainMenuMusic>("Music/MainMenu"),
    Entry<MakeGameplayMusic>("Music/Gameplay"),
    Entry<MakeSunsetGarageMusic>("Music/SunsetGarage"),
    Entry<MakeLowTideMusic>("Music/LowTide"),
    Entry<MakeRedlineMusic>("Music/Redline"),
    Entry<MakeApexMusic>("Music/Apex"),
};

}  // namespace

std::span<const BankSound> BankSounds() { return kSounds; }

// Compares the text exactly, case included, row by row. The first call for a path synthesises the
// clip before returning, so it can take far longer than later ones.
std::shared_ptr<const engine::AudioClip> BankClip(std::string_view path) {
  for (const BankSound& sound : kSounds)
    if (path == sound.path) return sound.shared();
  return nullptr;
}

// Hands over the function, not a clip, so registering synthesises nothing.
void RegisterSounds(engine::Resources& resources) {
  for (const BankSound& sound : kSounds) resources.RegisterFactory(sound.path, sound.shared);
}

}  // namespace content
