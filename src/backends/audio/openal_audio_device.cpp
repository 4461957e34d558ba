/*
 * Drives OpenAL voices from the engine's player calls and per-frame mix. Start, Stop, Seek and the
 * one-shot calls act on voices at once, while Present applies gain, pitch, placement and filters
 * and lets voices run. Its order matters: players need the listener's velocity, one-shots copy the
 * settings their owner's pass has just written, and the sweep comes after ended voices have been
 * unloaded. Status asks the voices directly, so it does not wait for a frame.
 */
#include "backends/audio/openal_audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backends/audio/al_error.hpp"
#include "platform/engine/log.hpp"

namespace backends {
namespace {

using engine::AudioPlayerId;

// A value the device would refuse (below the floor, not a finite number) is sent as the floor.
float AtLeast(float value, float floor) { return std::isfinite(value) ? std::max(value, floor) : floor; }

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const engine::Time& clock,
                                                           const std::string& deviceName,
                                                           std::string& failure) {
  std::unique_ptr<OpenAlContext> context = OpenAlContext::Open(deviceName, failure);
  if (!context) return nullptr;
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(clock, std::move(context)));
}

// The filter is made from the member context_, as the parameter has been moved from by then. This
// relies on context_ being declared before filter_.
OpenAlAudioDevice::OpenAlAudioDevice(const engine::Time& clock, std::unique_ptr<OpenAlContext> context)
    : clock_(clock), context_(std::move(context)), filter_(EfxFilter::Create(context_->device())) {
  // Gain falls in a straight line and stops changing outside the range: with min 2, max 10 and
  // rolloff 1, a sound 6 away is at half gain.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  if (!filter_) {
    engine::Log().Info("Sound device '" + context_->name() +
                       "' has no effects extension: low- and high-pass filters are not heard");
  }
}

OpenAlAudioDevice::Player* OpenAlAudioDevice::Find(AudioPlayerId id) {
  auto it = players_.find(id);
  return it == players_.end() ? nullptr : &it->second;
}

// Also 0 for a known player that got no voice.
ALuint OpenAlAudioDevice::mainSource(AudioPlayerId id) const {
  auto it = players_.find(id);
  return it != players_.end() && it->second.main ? it->second.main->source() : 0;
}

void OpenAlAudioDevice::OpenPlayer(AudioPlayerId id) {
  ReleaseOneShots(id);
  Player& player = players_[id];
  // Drops any voice left from an earlier opening of this id before the next line asks for another.
  player = Player{};
  player.main = OpenAlVoice::Create();
  // A player without a voice stays in the map, since its one-shots play on pool voices and still
  // need its settings. The flag is shared with FreeOneShot, so only the first shortage of either
  // kind is logged.
  if (!player.main && !reportedNoSource_) {
    engine::Log().Error("Audio: the sound device has no source left for another player; it stays silent");
    reportedNoSource_ = true;
  }
}

void OpenAlAudioDevice::ClosePlayer(AudioPlayerId id) {
  ReleaseOneShots(id);
  players_.erase(id);
}

void OpenAlAudioDevice::Start(AudioPlayerId id, std::shared_ptr<const engine::AudioClip> clip,
                              double fromSeconds) {
  Player* player = Find(id);
  if (!player) return;
  // Cleared even without a main voice, because the player's one-shots follow the same flag.
  player->paused = false;
  if (!player->main) return;
  // Nothing to hear in an empty clip: it is over as soon as it starts.
  const std::optional<ClipBuffer> buffer =
      clip && clip->length() > 0 ? buffers_.Get(clip) : std::optional<ClipBuffer>();
  // A clip that gives no buffer still ends whatever the player was playing.
  if (!buffer) {
    player->main->Unload();
    return;
  }
  player->main->Load(std::move(clip), *buffer, fromSeconds);
}

// Ends the player's one-shots too, which Start leaves playing.
void OpenAlAudioDevice::Stop(AudioPlayerId id) {
  Player* player = Find(id);
  if (!player) return;
  if (player->main) player->main->Unload();
  ReleaseOneShots(id);
  player->paused = false;
}

void OpenAlAudioDevice::SetPaused(AudioPlayerId id, bool paused) {
  Player* player = Find(id);
  if (!player) return;
  player->paused = paused;
  // Holding takes effect at once; letting go waits for the frame, with the listener's hold known.
  if (!paused) return;
  if (player->main) player->main->Run(false);
  for (OneShot& shot : oneShots_)
    if (shot.owner == id) shot.voice->Run(false);
}

void OpenAlAudioDevice::Seek(AudioPlayerId id, double seconds) {
  if (Player* player = Find(id); player && player->main) player->main->Seek(seconds);
}

void OpenAlAudioDevice::StartOneShot(AudioPlayerId id, std::shared_ptr<const engine::AudioClip> clip,
                                     float volumeScale) {
  if (!Find(id) || !clip || clip->length() <= 0) return;
  const std::optional<ClipBuffer> buffer = buffers_.Get(clip);
  // The buffer is settled before a voice is asked for, because FreeOneShot may hand over one that
  // is still sounding; a clip that cannot play must not cut it off.
  if (!buffer) return;
  OneShot* shot = FreeOneShot();
  if (!shot) return;
  shot->voice->Load(std::move(clip), *buffer, 0);
  shot->owner = id;
  shot->order = nextOrder_++;
  shot->volumeScale = volumeScale;
}

// Prefers a free or finished voice, then a new one while the pool is under its limit, then the one
// that started first. With 32 voices sounding and orders 5 to 36, the voice with order 5 is taken.
// The result points into oneShots_ and is good only until the vector grows.
OpenAlAudioDevice::OneShot* OpenAlAudioDevice::FreeOneShot() {
  OneShot* oldest = nullptr;
  for (OneShot& shot : oneShots_) {
    if (shot.owner == 0 || !shot.voice->Sounding()) return &shot;
    if (!oldest || shot.order < oldest->order) oldest = &shot;
  }
  if (oneShots_.size() < kOneShotVoices) {
    if (std::unique_ptr<OpenAlVoice> voice = OpenAlVoice::Create()) {
      oneShots_.push_back({std::move(voice)});
      return &oneShots_.back();
    }
  }
  // Null is returned only when the pool is empty and no voice can be made; otherwise a sounding
  // voice is taken over without a message.
  if (!oldest && !reportedNoSource_) {
    engine::Log().Error("Audio: the sound device has no source left for one-shots; they stay silent");
    reportedNoSource_ = true;
  }
  return oldest;
}

// Voices stay in the pool for reuse. Owner 0 marks them free, so 0 cannot serve as a player's id.
void OpenAlAudioDevice::ReleaseOneShots(AudioPlayerId owner) {
  for (OneShot& shot : oneShots_) {
    if (shot.owner != owner) continue;
    shot.voice->Unload();
    shot.owner = 0;
  }
}

void OpenAlAudioDevice::Present(const engine::AudioListenerMix& listener,
                                std::span<const engine::AudioPlayerMix> players) {
  ApplyListener(listener);
  for (const engine::AudioPlayerMix& mix : players)
    if (Player* player = Find(mix.id)) ApplyPlayer(*player, mix, listener);
  ApplyOneShots();
  buffers_.Sweep();
  ReportErrors();
}

void OpenAlAudioDevice::ApplyListener(const engine::AudioListenerMix& listener) {
  // Forgetting the motion keeps a listener that comes back elsewhere from being measured against
  // its old position.
  if (!listener.present) {
    listenerMotion_ = {};
    listenerVelocity_ = {};
    return;
  }
  listenerVelocity_ = listenerMotion_.Update(listener.position, clock_.unscaledDeltaTime());
  const engine::Vec3 position = ToDeviceSpace(listener.position);
  const engine::Vec3 at = ToDeviceSpace(listener.rotation * engine::Vec3::Forward());
  const engine::Vec3 up = ToDeviceSpace(listener.rotation * engine::Vec3::Up());
  const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioDevice::ApplyPlayer(Player& player, const engine::AudioPlayerMix& mix,
                                    const engine::AudioListenerMix& listener) {
  player.held = mix.held;
  player.mix = mix;
  // Updated even for a player without a main voice, as its one-shots use the resulting pitch.
  const engine::Vec3 velocity = player.motion.Update(mix.position, clock_.unscaledDeltaTime());
  // The blend scales the effect: a level of 1 at blend 0.5 passes 0.5, and a flat sound passes 0.
  const float doppler =
      listener.present ? DopplerPitch(listener.position, listenerVelocity_, mix.position, velocity,
                                      AtLeast(mix.dopplerLevel, 0) * AtLeast(mix.spatialBlend, 0))
                       : 1.0f;
  const SourcePlacement placement = PlaceSource(listener, mix.position, mix.spatialBlend);
  VoiceSettings& s = player.settings;
  s.gain = AtLeast(mix.gain, 0);
  s.pitch = AtLeast(mix.pitch, 0) * doppler;
  s.relativeToListener = placement.relativeToListener;
  s.position = placement.position;
  s.referenceDistance = AtLeast(mix.minDistance, 0);
  // The floor is the min distance, so the range never turns inside out: min 10 with max 4 is sent
  // as 10 and 10.
  s.maxDistance = AtLeast(mix.maxDistance, s.referenceDistance);
  s.loop = mix.loop;

  if (!player.main) return;
  // A clip that has played out is let go here, so that the sweep at the end of this frame can free
  // its buffer if nobody else holds it.
  if (player.main->loaded() && !player.main->Sounding()) player.main->Unload();
  player.main->Apply(s);
  if (filter_) filter_->Attach(player.main->source(), mix.lowPass, mix.highPass);
  // Run comes after the settings and filter, so a sound that starts here starts with them in
  // place.
  player.main->Run(player.running());
}

void OpenAlAudioDevice::ApplyOneShots() {
  for (OneShot& shot : oneShots_) {
    if (shot.owner == 0) continue;
    if (!shot.voice->Sounding()) {
      shot.voice->Unload();
      shot.owner = 0;
      continue;
    }
    // Find cannot return null here: StartOneShot accepts only known players, and ClosePlayer
    // releases a player's one-shots before erasing it.
    const Player& player = *Find(shot.owner);
    // A copy, so the changes below do not reach the player: gain 0.5 with a volume scale of 0.5
    // gives 0.25 for this shot alone. Looping is turned off because a looping shot would not end
    // and free its voice.
    VoiceSettings s = player.settings;
    s.gain *= shot.volumeScale;
    s.loop = false;
    shot.voice->Apply(s);
    if (filter_) filter_->Attach(shot.voice->source(), player.mix.lowPass, player.mix.highPass);
    shot.voice->Run(player.running());
  }
}

void OpenAlAudioDevice::ReportErrors() {
  // Picks up an error left by an earlier call, not necessarily one from this frame's settings.
  // Reading it each frame also clears it, even once reporting has stopped.
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR || reportedError_) return;
  engine::Log().Warning("Audio: the sound device refused a setting (" + AlErrorText(error) +
                        "); later refusals are not reported");
  reportedError_ = true;
}

engine::AudioPlaybackStatus OpenAlAudioDevice::Status(AudioPlayerId id) const {
  auto it = players_.find(id);
  if (it == players_.end()) return {};
  const Player& player = it->second;
  engine::AudioPlaybackStatus status;
  status.clipPlaying = player.main && player.main->Sounding();
  status.clipTime = status.clipPlaying ? player.main->Seconds() : 0.0;
  // Checks for sound as well as owner, since a finished one-shot keeps its owner until the next
  // Present or until its voice is reused.
  status.oneShots = static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) {
    return s.owner == id && s.voice->Sounding();
  }));
  return status;
}

}  // namespace backends
