// The frames around the music's first plays, on a real sound device (the sound library's silent
// output driver, so nothing is heard and no sound card is needed).
//
//   BM_MenuMusicFrames  a menu scene with only its music (the soundtrack player and the menu's
//                       playlist without the soundtrack's own piece, its start delay cut to 1 s),
//                       run for 3 s at 60 frames a second paced in real time: the soundtrack
//                       (16 s) starts with the scene and the playlist's first piece (55 or 63 s) a
//                       second later, each playing for the first time in the run.
//                       Counters: worst_ms (the longest engine step of any run), mean_ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "backends/audio/install_openal_audio.hpp"
#include "content/content.hpp"
#include "content/scene_music.hpp"
#include "game/audio/MusicSystem.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "platform/engine/engine.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMusicOnlyMenu = 50;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 180;

void BM_MenuMusicFrames(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  double worst = 0, total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Engine e;
    content::Register(e);
    e.buildList().Add({kMusicOnlyMenu, "MusicOnlyMenu", "Scenes/MusicOnlyMenu.scene", [](engine::Scene& scene) {
                         content::AddSceneMusic(scene, content::Playlist::Menu);
                       }});
    if (!backends::InstallOpenAlAudio(e)) {
      state.SkipWithError("no sound device opened");
      return;
    }
    e.LoadScene(kMusicOnlyMenu);
    e.Step(kFrame);  // the load; the music starts in the next frame
    if (MusicSystem* playlist = e.FindFirst<MusicSystem>()) {
      playlist->startDelay = 1;
      playlist->musicClips.erase(playlist->musicClips.begin());  // the soundtrack's own piece
    }
    KZ_Settings::Instance();  // the settings' other sounds are made when they load, not timed here
    Clock::time_point next = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      const Clock::time_point start = Clock::now();
      e.Step(kFrame);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
      std::this_thread::sleep_until(next);
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_MenuMusicFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
