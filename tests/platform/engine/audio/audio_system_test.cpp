/*
 * Checks what the audio system computes and passes on between sources and an output device: mixed
 * gain, player events, per-frame state, the listener and the preparing of clip samples. Tests swap
 * in their own device with SetDevice. RecordingDevice notes what it is told and forwards to
 * NullAudioDevice, so clips still run to their end while the calls are compared. Frame state
 * arrives through Present, so a test has to step the engine before reading it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

std::shared_ptr<const AudioClip> Clip(float seconds) { return std::make_shared<AudioClip>("clip", seconds); }

// Keeps time like the null device and notes what a backend would be told.
class RecordingDevice : public NullAudioDevice {
 public:
  using NullAudioDevice::NullAudioDevice;
  // Events pile up here in call order, while lastFrame and ear are overwritten by each Present.
  std::vector<std::string> calls;
  std::vector<AudioPlayerMix> lastFrame;
  AudioListenerMix ear;

  void OpenPlayer(AudioPlayerId id) override {
    calls.push_back("open");
    NullAudioDevice::OpenPlayer(id);
  }
  void ClosePlayer(AudioPlayerId id) override {
    calls.push_back("close");
    NullAudioDevice::ClosePlayer(id);
  }
  void Start(AudioPlayerId id, std::shared_ptr<const AudioClip> clip, double from) override {
    // The start position is written in rounded tenths of a second, so 1.0 becomes "10" and small
    // floating-point drift can't change the text.
    calls.push_back("start " + clip->name() + " at " + std::to_string(std::lround(from * 10)));
    NullAudioDevice::Start(id, clip, from);
  }
  void Stop(AudioPlayerId id) override {
    calls.push_back("stop");
    NullAudioDevice::Stop(id);
  }
  void StartOneShot(AudioPlayerId id, std::shared_ptr<const AudioClip> clip, float volumeScale) override {
    calls.push_back("one-shot " + clip->name());
    NullAudioDevice::StartOneShot(id, clip, volumeScale);
  }
  void Present(const AudioListenerMix& listener, std::span<const AudioPlayerMix> players) override {
    // Copied because a span doesn't own its elements, and the tests read them after this call has
    // returned.
    lastFrame.assign(players.begin(), players.end());
    ear = listener;
    NullAudioDevice::Present(listener, players);
  }
};

class System : public testing::Test {
 protected:
  Engine e;
  // The references below are all drawn from e, and speaker has to come before source, so the order
  // of these members matters.
  AudioSystem& audio = e.Get<AudioSystem>();
  GameObject& speaker = e.CreateObject("speaker");
  AudioSource& source = speaker.AddComponent<AudioSource>();

  RecordingDevice& Record() {
    auto device = std::make_unique<RecordingDevice>(e.time());
    // Taken before ownership moves to the audio system. It stays valid while that system keeps the
    // device, so a test mustn't replace the device and go on using it.
    RecordingDevice& ref = *device;
    audio.SetDevice(std::move(device));
    return ref;
  }
};

TEST_F(System, APlayersGainIsVolumeTimesGroupTimesListener) {
  AudioMixer mixer("Main");
  auto music = mixer.AddGroup("Music");
  mixer.ExposeVolume("MusicVol", music);
  mixer.master()->setVolumeDecibels(-6.0206f);  // x0.5
  // The volume is set through its exposed name, "MusicVol", not the group's name, so ExposeVolume
  // has to come first.
  mixer.SetFloat("MusicVol", -20);              // x0.1
  source.volume = 0.5f;
  source.outputMixerGroup = music;
  audio.setListenerVolume(0.5f);

  // Source 0.5, groups 0.5 * 0.1 = 0.05 and listener 0.5 multiply to 0.0125. Ignoring the
  // listener's volume below drops the last factor and gives 0.025.
  EXPECT_NEAR(audio.Mix(source).gain, 0.5f * 0.05f * 0.5f, 1e-6);
  source.ignoreListenerVolume = true;
  EXPECT_NEAR(audio.Mix(source).gain, 0.5f * 0.05f, 1e-6);
  source.mute = true;
  EXPECT_EQ(audio.Mix(source).gain, 0);
}

TEST_F(System, TheDeviceHearsEveryPlayersEventsAndFrameState) {
  RecordingDevice& device = Record();
  speaker.transform().setPosition({1, 2, 3});
  source.spatialBlend = 1;
  auto& lowPass = speaker.AddComponent<AudioLowPassFilter>();
  lowPass.cutoffFrequency = 800;
  source.setClip(std::make_shared<AudioClip>("engine", 2.0f));
  source.Play();
  source.PlayOneShot(std::make_shared<AudioClip>("horn", 1.0f));
  // Makes the player's mix arrive as held, though Play has been called.
  audio.setListenerPaused(true);
  e.Step(kDt);

  ASSERT_EQ(device.lastFrame.size(), 1u);
  const AudioPlayerMix& mix = device.lastFrame[0];
  EXPECT_EQ(mix.position, Vec3(1, 2, 3));
  EXPECT_EQ(mix.spatialBlend, 1);
  EXPECT_TRUE(mix.held);
  ASSERT_TRUE(mix.lowPass);
  EXPECT_EQ(mix.lowPass->cutoffFrequency, 800);
  EXPECT_FALSE(mix.highPass);

  lowPass.setEnabled(false);
  e.Step(kDt);
  EXPECT_FALSE(device.lastFrame[0].lowPass) << "a disabled filter is left out";

  e.Destroy(&speaker);
  // Destruction waits for the end of the first frame, so the second is presented without the
  // player.
  e.RunFrames(2, kDt);
  EXPECT_TRUE(device.lastFrame.empty());
  // One "stop" covers both the clip and the one-shot, and it comes before "close".
  EXPECT_EQ(device.calls,
            (std::vector<std::string>{"open", "start engine at 0", "one-shot horn", "stop", "close"}));
}

TEST_F(System, ANewDeviceTakesOverPlayersWhereTheyAre) {
  source.setClip(Clip(2));
  source.Play();
  e.RunFor(1.0, kDt);
  RecordingDevice& device = Record();
  // The new device is told to start at 1.0 s, the position already reached, without another Play.
  // The remaining second then runs on it.
  EXPECT_EQ(device.calls, (std::vector<std::string>{"open", "start clip at 10"}));
  e.RunFor(0.9, kDt);
  EXPECT_TRUE(source.isPlaying());
  e.RunFor(0.1, kDt);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(System, TheFirstEnabledListenerIsTheEar) {
  RecordingDevice& device = Record();
  GameObject& camera = e.CreateObject("camera");
  camera.transform().setPosition({0, 5, 0});
  camera.AddComponent<AudioListener>();
  e.Step(kDt);
  EXPECT_TRUE(device.ear.present);
  EXPECT_EQ(device.ear.position, Vec3(0, 5, 0));
  camera.SetActive(false);
  e.Step(kDt);
  EXPECT_FALSE(device.ear.present);
}

// A device that reads the samples it plays, as a real backend does.
class SampleReadingDevice : public NullAudioDevice {
 public:
  using NullAudioDevice::NullAudioDevice;
  // The qualified call goes past NullAudioDevice to AudioDevice's own answer, so clips count as
  // needing their samples made.
  bool NeedsPreparing(const AudioClip& clip) const override { return AudioDevice::NeedsPreparing(clip); }
};

// The maker holds made by reference, so the counter has to outlive the clip. It is atomic because
// the maker may run on another thread.
std::shared_ptr<const AudioClip> MadeOnFirstUse(std::atomic<int>& made) {
  return std::make_shared<AudioClip>("piece", 1.0f, 100, 1, [&made] {
    ++made;
    return std::vector<float>(100, 0.5f);
  });
}

TEST_F(System, PreparingAClipMakesItsSamplesOffTheFrameLoopOnceAndOnlyForADeviceThatPlaysThem) {
  std::atomic<int> made = 0;
  const auto piece = MadeOnFirstUse(made);
  EXPECT_TRUE(audio.Prepare(piece)->isDone()) << "the null device plays no samples: nothing to wait for";
  EXPECT_FALSE(piece->samplesMade());
  EXPECT_TRUE(audio.Prepare(nullptr)->isDone());

  audio.SetDevice(std::make_unique<SampleReadingDevice>(e.time()));
  // Both requests are made before a frame runs, so they overlap, yet the samples must be made
  // once.
  const std::shared_ptr<AsyncOperation> first = audio.Prepare(piece), second = audio.Prepare(piece);
  // The sleeps leave time for work off the frame loop. After 500 rounds, about a second or more,
  // the loop gives up and the assertion below fails instead of the test hanging.
  for (int i = 0; i < 500 && !(first->isDone() && second->isDone()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    e.Step(kDt);
  }
  ASSERT_TRUE(first->isDone() && second->isDone());
  EXPECT_TRUE(piece->samplesMade());
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(audio.Prepare(piece)->isDone()) << "made already";
}

TEST_F(System, GroupsAreFoundByNameInTheMixerSetOnTheModule) {
  EXPECT_EQ(audio.FindGroup("SFX"), nullptr) << "no mixer yet: straight to the output";
  auto mixer = std::make_shared<AudioMixer>("Game");
  const auto effects = mixer->AddGroup("SFX");
  audio.setMixer(mixer);
  EXPECT_EQ(audio.FindGroup("SFX"), effects);
  // An unknown name gives null just as a missing mixer does, so the result doesn't tell the two
  // apart.
  EXPECT_EQ(audio.FindGroup("Voices"), nullptr);
}

}  // namespace
