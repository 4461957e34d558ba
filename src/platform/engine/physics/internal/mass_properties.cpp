/*
 * Merges the parts into one centre of mass and one diagonal inertia for 1 kg, which the caller
 * scales by the real mass. Each part's own inertia is turned into the body's axes, shifted to the
 * common centre and summed.
 */
#include "platform/engine/physics/internal/mass_properties.hpp"

#include <algorithm>

#include "platform/engine/physics/internal/bullet_math.hpp"

namespace engine::physics_internal {

namespace {

// A body with nothing to give it shape turns like a 1 m cube.
constexpr float kShapelessInertia = 1.0f / 6.0f;
constexpr float kMinInertia = 1e-6f;

}  // namespace

MassProperties ComputeMassProperties(const std::vector<MassPart>& parts,
                                     const std::optional<Vec3>& centerOfMass) {
  if (parts.empty()) return {centerOfMass.value_or(Vec3::Zero()), Vec3::One() * kShapelessInertia};

  float totalVolume = 0;
  for (const MassPart& p : parts) totalVolume += p.volume;
  auto share = [&](const MassPart& p) {
    // Volumes 3 and 1 give shares 0.75 and 0.25. If the volumes sum to zero, the parts share
    // equally, which avoids dividing by zero.
    return totalVolume > 0 ? p.volume / totalVolume : 1.0f / static_cast<float>(parts.size());
  };

  Vec3 center;
  for (const MassPart& p : parts) center += p.position * share(p);
  // Must come before the shifts below, which measure from this centre.
  if (centerOfMass) center = *centerOfMass;

  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (const MassPart& p : parts) {
    const float m = share(p);
    btVector3 local;
    p.shape->calculateLocalInertia(m, local);
    const btMatrix3x3 r(ToBt(p.rotation));
    btMatrix3x3 own = r.scaled(local) * r.transpose();  // R diag(I) R^T
    // An offset of 2 along x adds 4m about y and z and nothing about x.
    const btVector3 d = ToBt(p.position - center);
    // Parallel axes: m (|d|^2 E - d d^T).
    const btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                            -d.y() * d.x(), d.dot(d) - d.y() * d.y(), -d.y() * d.z(),  //
                            -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
    tensor = tensor + own + shift * m;
  }
  // Bullet reads a zero moment as no turning at all, hence the floor.
  return {center,
          {std::max(tensor[0][0], kMinInertia), std::max(tensor[1][1], kMinInertia),
           std::max(tensor[2][2], kMinInertia)}};
}

}  // namespace engine::physics_internal
