#pragma once
// What rays cast within one small box may hit, gathered by one broadphase query
// (PhysicsWorld::GatherRayRegion) and cast against by PhysicsWorld::Raycast. A car's wheels ask one
// of these each step instead of walking the whole world's broadphase once a wheel. Keep one and
// refill it: it keeps its storage, so a step allocates nothing. What it holds is good until the
// world next changes (a step, a collider added, moved or removed).
#include <vector>

#include "platform/engine/physics/layers.hpp"

namespace engine {

namespace physics_internal {
class WorldState;
}

class RayRegion {
 private:
  friend class physics_internal::WorldState;
  // The simulation's objects whose bounds meet the box and whose layers the gathering mask sees.
  std::vector<const void*> candidates_;
  bool triggers_ = false;
};

}  // namespace engine
