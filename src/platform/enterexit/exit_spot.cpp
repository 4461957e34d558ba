#include "platform/enterexit/exit_spot.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace enterexit {
namespace {

using engine::Vec3;

// Each offset is a multiple of the car's half size plus the walker's radius and this much air.
constexpr float kGap = 0.3f;  // m
// The column the walker needs is swept from this high above the car: anything standing over the
// spot lower than that (a roof, an overhang, a wall the spot is inside) is met on the way down.
constexpr float kColumnHeight = 200;  // m
// The ground found must lie this close to the car's own level: no roof tops, no drops.
constexpr float kMostAbove = 1.2f, kMostBelow = 1.5f;  // m
// The way out is swept at about the walker's waist.
constexpr float kWaist = 0.9f;  // m above the ground

// x in half widths, z in half lengths: 1 is just clear of the body (plus the walker and the gap).
constexpr std::array<Vec3, 8> kOffsets{{{-1, 0, 0.2f}, {1, 0, 0.2f}, {0, 0, -1}, {0, 0, 1},
                                        {-2, 0, 0.2f}, {2, 0, 0.2f}, {0, 0, -1.8f}, {0, 0, 1.8f}}};

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

bool IsPartOf(const engine::Collider* collider, const engine::Transform& car) {
  return collider && (&collider->transform() == &car || collider->transform().IsChildOf(car));
}

Vec3 Level(Vec3 v, Vec3 fallback) {
  v.y = 0;
  return v.SqrLength() > 1e-6f ? v.Normalized() : fallback;
}

}  // namespace

std::optional<Vec3> FindExitSpot(engine::PhysicsWorld& world, const engine::Transform& car, Vec3 halfSize,
                                 const WalkerShape& walker) {
  const Vec3 centre = car.position();
  const Vec3 ahead = Level(car.forward(), Vec3::Forward());
  const Vec3 right = Level(car.right(), Vec3::Right());
  const float carBase = centre.y - halfSize.y;
  const float minNormalY = std::cos(walker.slopeLimit * engine::kDegToRad);
  for (const Vec3& unit : kOffsets) {
    const float x = unit.x * halfSize.x + Sign(unit.x) * (walker.radius + kGap);
    const float z = unit.z * halfSize.z + Sign(unit.z) * (walker.radius + kGap);
    const Vec3 spot = centre + right * x + ahead * z;

    // Down the column: the first solid thing met must be walkable ground near the car's level.
    const Vec3 top{spot.x, carBase + kColumnHeight, spot.z};
    const auto ground = world.SphereCast(top, walker.radius, -Vec3::Up(), kColumnHeight + kMostBelow + walker.radius,
                                         engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore);
    if (!ground || IsPartOf(ground->collider, car) || ground->normal.y < minNormalY) continue;
    const float feet = top.y - ground->distance - walker.radius;
    if (feet > carBase + kMostAbove || feet < carBase - kMostBelow) continue;

    // Out of the door: nothing between the spot and the car's body. Swept from the spot (known free)
    // back to the body, since a sweep that starts inside the car may or may not meet the car itself.
    const Vec3 to{centre.x, feet + kWaist, centre.z}, from{spot.x, feet + kWaist, spot.z};
    const Vec3 way = to - from;
    const float length = way.Length();
    const float toBody = std::min(halfSize.x / std::max(std::abs(Dot(way, right)) / length, 1e-3f),
                                  halfSize.z / std::max(std::abs(Dot(way, ahead)) / length, 1e-3f));
    const float sweep = length - toBody - walker.radius;
    if (sweep > 0) {
      const auto blocked = world.SphereCast(from, walker.radius * 0.8f, way / length, sweep,
                                            engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore);
      if (blocked && !IsPartOf(blocked->collider, car)) continue;
    }
    return Vec3{spot.x, feet, spot.z};
  }
  return std::nullopt;
}

}  // namespace enterexit
