#include "platform/engine/audio/null_audio_device.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A position this close to the end counts as the end, so summed frame times that fall a rounding
// error short of a clip's length still finish it.
constexpr double kEndTolerance = 1e-6;
}  // namespace

void NullAudioDevice::OpenPlayer(AudioPlayerId id) { voices_[id] = {}; }

void NullAudioDevice::ClosePlayer(AudioPlayerId id) { voices_.erase(id); }

NullAudioDevice::Sound NullAudioDevice::Begin(const AudioClip& clip, double fromSeconds) const {
  const double length = clip.length();
  return {length, std::clamp(fromSeconds, 0.0, length), clock_.frameCount()};
}

void NullAudioDevice::Start(AudioPlayerId id, std::shared_ptr<const AudioClip> clip, double fromSeconds) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.paused = false;
  // Nothing to hear in an empty clip: it is over as soon as it starts.
  v.hasClip = clip && clip->length() > 0;
  if (v.hasClip) v.clip = Begin(*clip, fromSeconds);
}

void NullAudioDevice::Stop(AudioPlayerId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.hasClip = false;
  it->second.oneShots.clear();
  it->second.paused = false;
}

void NullAudioDevice::SetPaused(AudioPlayerId id, bool paused) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void NullAudioDevice::Seek(AudioPlayerId id, double seconds) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.hasClip) return;
  Sound& s = it->second.clip;
  s.position = std::clamp(seconds, 0.0, s.length);
}

void NullAudioDevice::StartOneShot(AudioPlayerId id, std::shared_ptr<const AudioClip> clip,
                                   float volumeScale) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !clip || clip->length() <= 0) return;
  it->second.oneShots.push_back(Begin(*clip, 0));
}

// Playback rule: every frame, each sound that is neither paused nor held by the listener's pause
// moves on by the frame's unscaled delta time x the player's pitch (a pitch below 0 counts as 0),
// from the frame after the one it started in. Reaching its length ends a sound, or wraps a
// looping main clip back to the start.
void NullAudioDevice::Present(const AudioListenerMix& listener, std::span<const AudioPlayerMix> players) {
  const int64_t frame = clock_.frameCount();
  for (const AudioPlayerMix& mix : players) {
    auto it = voices_.find(mix.id);
    if (it == voices_.end()) continue;
    Voice& v = it->second;
    if (v.paused || mix.held) continue;
    const double step = static_cast<double>(clock_.unscaledDeltaTime()) * std::max(mix.pitch, 0.0f);
    // True when the sound has run out.
    auto advance = [&](Sound& s, bool loop) {
      if (s.startFrame >= frame) return false;
      s.position += step;
      if (s.position + kEndTolerance < s.length) return false;
      if (!loop) return true;
      s.position = std::fmod(s.position, s.length);
      if (s.length - s.position <= kEndTolerance) s.position = 0;
      return false;
    };
    if (v.hasClip && advance(v.clip, mix.loop)) v.hasClip = false;
    std::erase_if(v.oneShots, [&](Sound& s) { return advance(s, false); });
  }
}

AudioPlaybackStatus NullAudioDevice::Status(AudioPlayerId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return {};
  const Voice& v = it->second;
  return {v.hasClip, v.hasClip ? v.clip.position : 0.0, static_cast<int>(v.oneShots.size())};
}

}  // namespace engine
