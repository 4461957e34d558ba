/*
 * Turns engine positions and motion into a source's device position and pitch factor. Blending,
 * velocities and Doppler all work in engine space; PlaceSource flips z last, on its result.
 */
#include "backends/audio/spatial_mix.hpp"

#include <algorithm>
#include <utility>

namespace backends {

using engine::Vec3;

Vec3 ToDeviceSpace(Vec3 v) { return {v.x, v.y, -v.z}; }

SourcePlacement PlaceSource(const engine::AudioListenerMix& listener, Vec3 position, float blend) {
  if (!listener.present || !(blend > 0)) return {};
  // With the listener at the origin, a sound at z = 10 and blend 0.5 lands at z = 5, which becomes
  // -5 for the device.
  return {false, ToDeviceSpace(engine::Lerp(listener.position, position, blend))};
}

float DopplerPitch(Vec3 listenerPosition, Vec3 listenerVelocity, Vec3 sourcePosition, Vec3 sourceVelocity,
                   float level) {
  const Vec3 toListener = (listenerPosition - sourcePosition).Normalized();
  if (!(level > 0) || toListener == Vec3::Zero()) return 1;
  // Each speed along the line is capped at half the speed of sound, which bounds the factor.
  const float cap = kSpeedOfSound / 2;
  const float listenerSpeed = std::clamp(level * engine::Dot(toListener, listenerVelocity), -cap, cap);
  const float sourceSpeed = std::clamp(level * engine::Dot(toListener, sourceVelocity), -cap, cap);
  // Positive speeds run from source towards listener. A still listener and a source closing at
  // 34.33 give 343.3 / 308.97, about 1.11.
  return (kSpeedOfSound - listenerSpeed) / (kSpeedOfSound - sourceSpeed);
}

Vec3 MotionTracker::Update(Vec3 position, float deltaSeconds) {
  // Stored before the checks, so the frame after a teleport measures from the new place.
  const std::optional<Vec3> last = std::exchange(last_, position);
  if (!last || !(deltaSeconds > 0)) return {};
  const Vec3 velocity = (position - *last) / deltaSeconds;
  return velocity.Length() < kSpeedOfSound ? velocity : Vec3{};
}

}  // namespace backends
