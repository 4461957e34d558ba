// The game's sound end to end on a real device: the sound library's wave-file driver records what
// a race plays, in real time, while the Coupe is driven flat out into the test track's west wall.
// The crash must stand out clearly over the engine note that runs all along.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "backends/audio/install_openal_audio.hpp"
#include "backends/audio/wave_file_support.hpp"
#include "backends/frame_clock.hpp"
#include "content/content.hpp"
#include "content/test_track.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "support/temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRunBound = 9;       // s of real time for the whole drive
constexpr double kAfterCrash = 0.8;   // s recorded once the crash has sounded
constexpr float kSlidePoints = 500;   // more than a crash needs to be heard

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(RaceSoundOnAWaveFile, ACrashIntoAWallIsHeardOverTheEngine) {
  const test_support::TempDir scratch{"sideways-wave"};
  const std::filesystem::path wave = backends_test::UseWaveDriver(scratch.path());
  double crashAt = -1;  // s into the recording
  {
    engine::Engine e;
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    e.preferences().SetFloat(keys::kMusicVolume, 0);  // the crash against the engine alone, not the music
    if (!backends::InstallOpenAlAudio(e)) GTEST_SKIP() << "the sound library's wave-file driver did not open";
    // The wave driver makes its file as it opens; another driver makes none.
    if (!std::filesystem::exists(wave))
      GTEST_SKIP() << "the sound library had already started on another driver in this process";
    const Clock::time_point recording = Clock::now();

    e.LoadScene(content::kTestTrackSceneIndex);
    e.Step(1.0f / 60);
    // The first spawn point turned to face the west wall, about 20 m off, before the car is put there.
    engine::GameObject* spawn = e.FindObject("Spawn Point 0");
    ASSERT_NE(spawn, nullptr);
    spawn->transform().setRotation(engine::Quat::Euler(0, -90, 0));
    KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
    ASSERT_NE(manager, nullptr);
    backends::RunRealtime(e, [&] { return manager->raceStarted || SecondsSince(recording) > kRunBound; });
    vehicle::VehicleController* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    ASSERT_LT(car->transform().forward().x, -0.9f) << "the car does not face the west wall";
    vehicle::HeldInputs driver;  // flat out
    driver.inputs.throttle = 1;
    car->SetDriver(&driver);
    KZ_PlayerManager* scorer = car->GetComponent<KZ_PlayerManager>();
    ASSERT_NE(scorer, nullptr);

    backends::RunRealtime(e, [&] {
      const double now = SecondsSince(recording);
      if (crashAt < 0) {
        if (e.FindObject("Crashed SFX")) {
          crashAt = now;
        } else {
          // A slide in progress, held up for the whole run-up: a crash only sounds when it costs points.
          scorer->currentDriftPoints = kSlidePoints;
          scorer->totalDriftTime = 2;
        }
      }
      return (crashAt >= 0 && now > crashAt + kAfterCrash) || now > kRunBound;
    });
  }  // the engine and its device are gone: the wave file is complete
  ASSERT_GE(crashAt, 0) << "the car never crashed into the wall";

  std::string problem;
  const std::optional<backends_test::WaveSound> sound = backends_test::ReadWaveFile(wave, problem);
  ASSERT_TRUE(sound) << problem;
  const double crash = sound->Rms(crashAt, crashAt + 0.35), before = sound->Rms(crashAt - 1.1, crashAt - 0.3);
  EXPECT_GT(before, 0.005) << "the engine note is not heard on the run-up";
  EXPECT_GT(crash, 2 * before) << "crash " << crash << " against the run-up's " << before;
}

}  // namespace
