#pragma once
// Named clips of a known length, played one at a time. A clip plays for its length in scaled time,
// so pausing the game (time scale 0) holds it, unless the clip or the whole component runs on
// unscaled time, as pause-menu transitions must. A disabled component holds its clip too.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.hpp"

namespace engine {

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool unscaledTime = false;
};

class Animation final : public Component {
 public:
  bool useUnscaledTime = false;  // every clip runs on unscaled time

  // Adds a clip, or replaces the one with the same name.
  void AddClip(AnimationClip clip);
  const AnimationClip* FindClip(std::string_view name) const;

  // Starts `name` from its beginning; an unknown name is reported and nothing changes.
  bool Play(std::string_view name);
  // Starts the default clip, the first one added; with no clips it is reported and nothing changes.
  bool Play();
  void Stop() { playing_ = -1; }
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // Seconds into the playing clip.
  float time() const { return time_; }

  void OnFrame() override;

 private:
  std::vector<AnimationClip> clips_;
  int playing_ = -1;  // index into clips_
  float time_ = 0;
};

}  // namespace engine
