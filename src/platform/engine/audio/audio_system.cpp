/*
 * Keeps the list of players and listeners and drives the device once a frame: Present mixes each
 * player's settings, hands the mixes to the device, then copies the resulting status back into the
 * players. Players are held as raw pointers, so each must be removed before it goes away. Clip
 * preparation runs on worker threads that use the device, so those are waited for before the
 * device is replaced or destroyed.
 */
#include "platform/engine/audio/audio_system.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "platform/engine/audio/audio_filters.hpp"
#include "platform/engine/audio/audio_listener.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/null_audio_device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {
namespace {

bool Finished(const std::shared_future<void>& work) {
  // A zero wait only polls. A default-made future has no work behind it and counts as finished,
  // which also keeps wait_for from being called on an invalid future.
  return !work.valid() || work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Done when the worker has finished with the clip; at once when there was no work.
class ClipPreparation final : public AsyncOperation {
 public:
  explicit ClipPreparation(std::shared_future<void> work = {}) : work_(std::move(work)) {}
  bool isDone() const override { return Finished(work_); }

 private:
  std::shared_future<void> work_;
};

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : device_(std::make_unique<NullAudioDevice>(engine.time())) {}

// Destroying preparing_ alone might not wait, because ClipPreparation handles given out earlier
// can share the same futures.
AudioSystem::~AudioSystem() { SweepPreparations(true); }  // the work uses the device

std::shared_ptr<AsyncOperation> AudioSystem::Prepare(std::shared_ptr<const AudioClip> clip) {
  if (!clip || !device_->NeedsPreparing(*clip)) return std::make_shared<ClipPreparation>();
  // Matched by clip pointer, so requests made while a clip is still being prepared share one
  // worker.
  auto it = std::find_if(preparing_.begin(), preparing_.end(), [&](const Preparation& p) { return p.clip == clip; });
  if (it == preparing_.end())
    it = preparing_.insert(preparing_.end(),
                           {clip, std::async(std::launch::async, [device = device_.get(), clip] {
                                    // The worker holds the clip by shared pointer, which keeps it
                                    // alive, but the device only by raw pointer.
                                    device->PrepareClip(clip);
                                  }).share()});
  return std::make_shared<ClipPreparation>(it->work);
}

std::shared_ptr<const AudioMixerGroup> AudioSystem::FindGroup(std::string_view name) const {
  return mixer_ ? mixer_->FindGroup(name) : nullptr;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) {
    Log().Error("Audio: no device was given; the current one stays");
    return;
  }
  SweepPreparations(true);  // their work is on the old device
  // Players are closed on the old device before it is replaced, and keep their ids on the new one.
  for (AudioSource* p : players_) device_->ClosePlayer(p->id_);
  device_ = std::move(device);
  for (AudioSource* p : players_) {
    device_->OpenPlayer(p->id_);
    if (!p->playing_) continue;
    // time_ is the position from the last Sync or seek, so a clip that stood at 12.5 seconds
    // starts there on the new device.
    device_->Start(p->id_, p->clip_, p->time_);
    // Must follow Start, which can clear a pause, as the null device's does.
    if (p->paused_) device_->SetPaused(p->id_, true);
  }
}

void AudioSystem::setListenerVolume(float volume) { listenerVolume_ = Clamp01(volume); }

void AudioSystem::AddPlayer(AudioSource& player) {
  // Ids count up from 1 and are not reused; 0 is left to mean a player that isn't open.
  player.id_ = nextId_++;
  device_->OpenPlayer(player.id_);
  players_.push_back(&player);
}

void AudioSystem::RemovePlayer(AudioSource& player) {
  auto it = std::find(players_.begin(), players_.end(), &player);
  if (it == players_.end()) return;
  device_->ClosePlayer(player.id_);
  // From here device() returns null for this player, so a late Stop or Pause changes only its own
  // fields.
  player.id_ = 0;
  players_.erase(it);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

AudioPlayerMix AudioSystem::Mix(const AudioSource& p) const {
  AudioPlayerMix m;
  m.id = p.id_;
  const float groupGain = p.outputMixerGroup ? p.outputMixerGroup->gain() : 1.0f;
  const float listenerGain = p.ignoreListenerVolume ? 1.0f : listenerVolume_;
  // For example, volume 1.5 is clamped to 1, and with a group gain of 0.5 and a listener volume of
  // 0.8 the result is 0.4.
  m.gain = p.mute ? 0.0f : Clamp01(p.volume) * groupGain * listenerGain;
  m.pitch = p.pitch;
  m.position = p.transform().position();
  m.spatialBlend = Clamp01(p.spatialBlend);
  m.minDistance = std::max(p.minDistance, 0.0f);
  // Keeps the range from being inverted: a minimum of 10 with a maximum of 5 gives 10 for both.
  m.maxDistance = std::max(p.maxDistance, m.minDistance);
  m.dopplerLevel = std::max(p.dopplerLevel, 0.0f);
  m.loop = p.loop;
  // Sent apart from the player's own pause, so lifting the listener's pause doesn't resume a
  // player that was paused by itself.
  m.held = listenerPaused_ && !p.ignoreListenerPause;
  if (auto* f = p.GetComponent<AudioLowPassFilter>(); f && f->isActiveAndEnabled())
    m.lowPass = AudioFilterMix{f->cutoffFrequency, f->lowpassResonanceQ};
  if (auto* f = p.GetComponent<AudioHighPassFilter>(); f && f->isActiveAndEnabled())
    m.highPass = AudioFilterMix{f->cutoffFrequency, f->highpassResonanceQ};
  return m;
}

void AudioSystem::Present() {
  AudioListenerMix ear;
  if (!listeners_.empty()) {
    // The earliest added listener still registered is the one that hears; with none, the device
    // gets a default ear.
    const Transform& t = listeners_.front()->transform();
    ear = {true, t.position(), t.rotation()};
  }
  mixes_.clear();
  for (const AudioSource* p : players_) mixes_.push_back(Mix(*p));
  device_->Present(ear, mixes_);
  // Comes after the device's Present, so players see the positions and endings this frame
  // produced.
  for (AudioSource* p : players_) p->Sync(device_->Status(p->id_));
  SweepPreparations(false);
}

void AudioSystem::SweepPreparations(bool wait) {
  // Without `wait` only finished work is let go, so the main thread never waits on a worker.
  std::erase_if(preparing_, [wait](const Preparation& p) {
    if (!wait && !Finished(p.work)) return false;
    try {
      // Blocks until the work is done and rethrows what the worker threw, so a failed preparation
      // is logged here and its entry still dropped.
      p.work.get();
    } catch (const std::exception& e) {
      Log().Error("Audio clip '" + p.clip->name() + "' could not be prepared: " + e.what());
    }
    return true;
  });
}

}  // namespace engine
