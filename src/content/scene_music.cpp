/*
 * Gives a scene two music objects: a looping soundtrack player on the mixer's music group, and a
 * playlist of clips loaded by path. The playlist's start delay is worked out from the soundtrack's
 * length. Both objects are made through the current engine, which must already exist.
 */
#include "content/scene_music.hpp"

#include <array>
#include <cmath>

#include "content/sounds/game_mixer.hpp"
#include "game/audio/KZ_SoundtrackManager.hpp"
#include "game/audio/MusicSystem.hpp"

namespace content {
namespace {

constexpr int kInBetweenDelay = 2;  // s

struct PlaylistPaths {
  const char* soundtrack;
  std::array<const char*, 3> pieces;
};

constexpr PlaylistPaths kMenuPlaylist{"Music/MainMenu", {"Music/MainMenu", "Music/SunsetGarage", "Music/LowTide"}};
constexpr PlaylistPaths kRacePlaylist{"Music/Gameplay", {"Music/Gameplay", "Music/Redline", "Music/Apex"}};

// Null when the loaded resource is not an audio clip, so callers test the result.
std::shared_ptr<const engine::AudioClip> Clip(engine::Resources& resources, const char* path) {
  return std::dynamic_pointer_cast<const engine::AudioClip>(resources.Load(path));
}

}  // namespace

void AddSceneMusic(engine::Scene& scene, Playlist playlist) {
  engine::Engine& e = engine::Engine::Current();
  engine::Resources& resources = e.Get<engine::Resources>();

  engine::GameObject& soundtrack = e.CreateObject(kSoundtrackName, &scene);
  auto& player = soundtrack.AddComponent<engine::AudioSource>();
  player.loop = true;
  player.playOnEnable = false;
  player.outputMixerGroup = GameMixerGroup(kMusicGroup);
  soundtrack.AddComponent<KZ_SoundtrackManager>();

  const PlaylistPaths& paths = playlist == Playlist::Menu ? kMenuPlaylist : kRacePlaylist;
  auto& music = e.CreateObject(kMusicSystemName, &scene).AddComponent<MusicSystem>();
  // Pieces without a clip are skipped, so the list can end up shorter, or empty.
  for (const char* path : paths.pieces)
    if (auto clip = Clip(resources, path)) music.musicClips.push_back(std::move(clip));
  // The lengths are known without making the samples.
  const auto opening = Clip(resources, paths.soundtrack);
  // Rounded up plus one, so the delay outlasts one pass of the soundtrack: 61.3 s gives 63, and no
  // clip gives 1.
  music.startDelay = static_cast<int32_t>(std::ceil(opening ? opening->length() : 0)) + 1;
  music.inBetweenDelay = kInBetweenDelay;
}

}  // namespace content
