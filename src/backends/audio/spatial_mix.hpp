#pragma once
// Where a player's sound goes in the device's space, and the pitch shift its motion makes.
// The engine is left-handed (+z forward) and the device right-handed (-z forward), so z flips.
#include <optional>

#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/math.hpp"

namespace backends {

// Metres per second; sounds are placed in engine units, which are metres.
constexpr float kSpeedOfSound = 343.3f;

engine::Vec3 ToDeviceSpace(engine::Vec3 v);

struct SourcePlacement {
  bool relativeToListener = true;
  engine::Vec3 position;  // device space
};

// A flat sound (blend 0), or any sound when there is no listener, sits on the listener. A partly
// positional one is drawn towards the listener in proportion, so it is both nearer and less to one
// side than its object.
SourcePlacement PlaceSource(const engine::AudioListenerMix& listener, engine::Vec3 position, float blend);

// The pitch factor from the listener's and the source's motion along the line between them,
// `level` scaling both (0 turns it off). Extreme speeds are capped, so the factor stays in [1/3, 3].
float DopplerPitch(engine::Vec3 listenerPosition, engine::Vec3 listenerVelocity, engine::Vec3 sourcePosition,
                   engine::Vec3 sourceVelocity, float level);

// Velocity from one frame's move. A move faster than sound is a teleport (a respawn, a camera cut)
// and reads as standing still rather than as a screech of Doppler.
class MotionTracker {
 public:
  engine::Vec3 Update(engine::Vec3 position, float deltaSeconds);

 private:
  std::optional<engine::Vec3> last_;
};

}  // namespace backends
