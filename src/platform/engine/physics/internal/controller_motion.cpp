#include "platform/engine/physics/internal/controller_motion.hpp"

#include <algorithm>
#include <optional>

namespace engine::physics_internal {

namespace {

constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;
constexpr Vec3 kUp = Vec3::Up();

class Mover {
 public:
  Mover(const WorldState& world, const ColliderState& self, const ControllerLimits& limits)
      : world_(world), self_(self), limits_(limits) {}

  bool Walkable(Vec3 normal) const { return Angle(normal, kUp) <= limits_.slopeLimit + 1e-3f; }

  // Sweeps a skin further than asked so the capsule stops a skin short of what it meets.
  std::optional<ControllerHit> Sweep(Vec3 from, Vec3 direction, float distance) const {
    return world_.SweepController(self_, from, from + direction * (distance + limits_.skinWidth));
  }
  float Travel(const ControllerHit& hit, float distance) const {
    return Clamp(hit.distance - limits_.skinWidth, 0, distance);
  }

  // Straight up; reports a ceiling. Returns the height gained.
  float Rise(Vec3& position, float distance, CollisionFlags& flags) const {
    const auto hit = Sweep(position, kUp, distance);
    const float travel = hit ? Travel(*hit, distance) : distance;
    position += kUp * travel;
    if (hit) flags = flags | CollisionFlags::Above;
    return travel;
  }

  // Moves along `motion`, sliding along what it meets. Walking, a slope too steep to climb is a wall.
  void Slide(Vec3& position, Vec3 motion, bool walking, CollisionFlags& flags) const {
    Vec3 remaining = motion;
    std::optional<Vec3> previous;
    for (int i = 0; i < kMaxSlides; ++i) {
      const float length = remaining.Length();
      if (length < kMinMove) break;
      const Vec3 direction = remaining / length;
      const auto hit = Sweep(position, direction, length);
      if (!hit) {
        position += remaining;
        break;
      }
      const float travel = Travel(*hit, length);
      position += direction * travel;
      Vec3 normal = hit->normal;
      if (Walkable(normal)) {
        flags = flags | CollisionFlags::Below;
      } else if (normal.y < -0.5f) {
        flags = flags | CollisionFlags::Above;
      } else {
        flags = flags | CollisionFlags::Sides;
        const Vec3 flat{normal.x, 0, normal.z};
        if (walking && flat.SqrLength() > 1e-6f) normal = flat.Normalized();
      }
      Vec3 rest = direction * (length - travel);
      rest -= normal * Dot(rest, normal);
      // Pushed back into the surface before: follow the crease between the two.
      if (previous && Dot(rest, *previous) < 0) {
        const Vec3 crease = Cross(*previous, normal).Normalized();
        rest = crease * Dot(rest, crease);
      }
      previous = normal;
      remaining = rest;
    }
  }

  // Down by `distance`, looking a little further for ground under a walker standing still.
  void Descend(Vec3& position, float distance, CollisionFlags& flags) const {
    const auto hit = Sweep(position, -kUp, distance + limits_.skinWidth);
    if (!hit) {
      position -= kUp * distance;
      return;
    }
    const float travel = Travel(*hit, distance);
    position -= kUp * travel;
    if (Walkable(hit->normal)) {
      flags = flags | CollisionFlags::Below;
    } else {
      // Too steep to stand on: what is left of the fall slides down it.
      flags = flags | CollisionFlags::Sides;
      Slide(position, -kUp * (distance - travel), false, flags);
    }
  }

 private:
  const WorldState& world_;
  const ColliderState& self_;
  const ControllerLimits& limits_;
};

}  // namespace

ControllerMove MoveController(const WorldState& world, const ColliderState& self, Vec3 start, Vec3 motion,
                              const ControllerLimits& limits) {
  const Mover mover(world, self, limits);
  ControllerMove out{start};
  const float rise = std::max(motion.y, 0.0f);
  const float fall = std::max(-motion.y, 0.0f);
  const Vec3 across{motion.x, 0, motion.z};
  // Lifted by the step height first, low ledges pass underneath and the way down lands on them.
  const float step = limits.grounded && across.SqrLength() > kMinMove * kMinMove ? limits.stepOffset : 0.0f;
  const float climbed = rise + step > 0 ? mover.Rise(out.center, rise + step, out.flags) : 0.0f;
  mover.Slide(out.center, across, true, out.flags);
  mover.Descend(out.center, std::max(climbed - rise, 0.0f) + fall, out.flags);
  return out;
}

}  // namespace engine::physics_internal
