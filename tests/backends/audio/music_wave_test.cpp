// The music end to end on a real device: the sound library's wave-file driver records a menu whose
// soundtrack plays at the stored music volume, then follows the volume the options set, then a race
// where the soundtrack has switched to the gameplay piece.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "backends/audio/install_openal_audio.hpp"
#include "backends/audio/wave_file_support.hpp"
#include "backends/frame_clock.hpp"
#include "content/content.hpp"
#include "content/options_panel.hpp"
#include "content/scene_music.hpp"
#include "content/test_track.hpp"
#include "game/audio/KZ_SoundtrackManager.hpp"
#include "game/options/KZ_OptionsManager.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "support/temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuietMenuScene = 50;  // the menu's music and nothing else that sounds
// Long enough to average over the music's own rise and fall, as the two spans hold different parts
// of the piece.
constexpr double kSpan = 1.6;        // s recorded at each volume

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The test runs in two halves. Inside the block the engine plays in real time and the test notes
// when each stretch begins; after it, the recorded file is measured over those same stretches.
TEST(MusicOnAWaveFile, TheMenuPlaysAtTheStoredMusicVolumeAndTheRaceSwitchesPieces) {
  const test_support::TempDir scratch{"sideways-music"};
  // The driver has to be chosen before the engine's sound is installed, because the library picks
  // its driver when it starts.
  const std::filesystem::path wave = backends_test::UseWaveDriver(scratch.path());
  // Seconds since the recording began. They are declared outside the engine's block because the
  // measurements come after it.
  double loudFrom = 0, quietFrom = 0, raceFrom = 0;
  std::string raceClip;
  {
    engine::Engine e;
    content::Register(e);
    e.buildList().Add({kQuietMenuScene, "QuietMenu", "Scenes/QuietMenu.scene", [](engine::Scene& scene) {
                         engine::GameObject& eye = engine::Engine::Current().CreateObject("Camera", &scene);
                         eye.setTag(engine::Camera::kMainCameraTag);
                         eye.AddComponent<engine::Camera>();
                         content::AddSceneMusic(scene, content::Playlist::Menu);
                         content::AddOptionsApplier(scene);
                       }});
    vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, false);
    e.preferences().SetFloat(keys::kMusicVolume, 1);
    if (!backends::InstallOpenAlAudio(e)) GTEST_SKIP() << "the sound library's wave-file driver did not open";
    if (!std::filesystem::exists(wave))
      GTEST_SKIP() << "the sound library had already started on another driver in this process";
    // Taken right after the device opens, so that times on this clock match positions in the wave
    // file closely.
    const Clock::time_point recording = Clock::now();

    e.LoadScene(kQuietMenuScene);
    // The soundtrack's instance appears only once the scene is running, and a few frames let the
    // stored volume reach its source.
    backends::RunRealtime(e, [&] { return KZ_SoundtrackManager::Instance() && e.time().frameCount() > 2; });
    KZ_SoundtrackManager* soundtrack = KZ_SoundtrackManager::Instance();
    ASSERT_NE(soundtrack, nullptr);
    // The source gets half the preference: 1 gives 0.5 here, and 0.25 gives 0.125 below.
    EXPECT_FLOAT_EQ(soundtrack->audioSource->volume, 0.5f);
    // The 0.3 s margin keeps the start of the music and any offset between clock and file out of
    // the measured span.
    loudFrom = SecondsSince(recording) + 0.3;
    backends::RunRealtime(e, [&] { return SecondsSince(recording) > loudFrom + kSpan; });

    // What the options panel's music slider does.
    e.preferences().SetFloat(keys::kMusicVolume, 0.25f);
    // Raised after the preference is stored, so that handlers read the new value and not the old
    // one.
    KZ_OptionsManager::OnOptionsChanged.Raise();
    EXPECT_FLOAT_EQ(soundtrack->audioSource->volume, 0.125f);
    quietFrom = SecondsSince(recording) + 0.2;
    backends::RunRealtime(e, [&] { return SecondsSince(recording) > quietFrom + kSpan; });

    e.LoadScene(content::kTestTrackSceneIndex);
    const double loaded = SecondsSince(recording);
    backends::RunRealtime(e, [&] { return SecondsSince(recording) > loaded + 1.5; });
    // Comparing the pointers shows that loading the race neither replaced the soundtrack nor made
    // a second one current.
    ASSERT_EQ(KZ_SoundtrackManager::Instance(), soundtrack) << "the one player lived through the load";
    // The name is copied out here because the clip and its source go with the engine at the end of
    // the block.
    raceClip = soundtrack->audioSource->clip() ? soundtrack->audioSource->clip()->name() : "";
    raceFrom = SecondsSince(recording);
    backends::RunRealtime(e, [&] { return SecondsSince(recording) > raceFrom + 1; });
  }
  EXPECT_EQ(raceClip, "Gameplay") << "the settings' gameplay soundtrack, in place of the menu's \"MainMenu\"";

  // Read only once the engine and its device are gone, when the file has been completed.
  std::string problem;
  const std::optional<backends_test::WaveSound> sound = backends_test::ReadWaveFile(wave, problem);
  ASSERT_TRUE(sound) << problem;
  const double loud = sound->Rms(loudFrom, loudFrom + kSpan), quiet = sound->Rms(quietFrom, quietFrom + kSpan);
  EXPECT_GT(loud, 0.01) << "the menu's music is not heard";
  // RMS grows in proportion to gain, so 0.125 against 0.5 should measure about 0.25. The wide
  // tolerance, 0.15 to 0.35, allows for the two spans holding different music.
  EXPECT_NEAR(quiet / loud, 0.25, 0.1) << "menu " << loud << " at music volume 1, " << quiet << " at 0.25";
  EXPECT_GT(sound->Rms(raceFrom, raceFrom + 1), 0.005) << "nothing is heard in the race";
}

}  // namespace
