/*
 * Holds named clips and a clock for the one playing. Play picks a clip and rewinds the clock, then
 * OnFrame advances it until the clip's length is reached. The playing clip is kept as an index,
 * which stays valid because clips are appended or replaced in place, never removed.
 */
#include "platform/engine/ui/animation.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

void Animation::AddClip(AnimationClip clip) {
  if (clip.length < 0) clip.length = 0;
  for (auto& existing : clips_)
    if (existing.name == clip.name) {
      existing = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
  for (const auto& clip : clips_)
    if (clip.name == name) return &clip;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = FindClip(name);
  if (!clip) {
    Log().Error("Animation on '" + objectName() + "' has no clip named '" + std::string(name) + "'");
    return false;
  }
  playing_ = static_cast<int>(clip - clips_.data());
  time_ = 0;
  // A clip with no length ends at once: Play returns true, yet isPlaying() is already false.
  if (clip->length <= 0) Stop();
  return true;
}

bool Animation::Play() {
  if (clips_.empty()) {
    Log().Error("Animation on '" + objectName() + "' has no clip to play");
    return false;
  }
  return Play(clips_.front().name);
}

bool Animation::IsPlaying(std::string_view name) const {
  return isPlaying() && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::OnFrame() {
  if (!isPlaying()) return;
  const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
  const Time& clock = engine().time();
  time_ += useUnscaledTime || clip.unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  // Stop leaves time_ alone, so time() keeps its final value until the next Play.
  if (time_ >= clip.length) Stop();
}

}  // namespace engine
