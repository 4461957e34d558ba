#pragma once
// The physics world: an engine module that owns the simulation. Each fixed step it takes the
// transforms scripts moved, advances the simulation by exactly that step, writes the bodies back to
// their transforms and then calls the trigger and collision hooks of the components involved.
// Queries and changes are single-threaded and see the world as it is at the moment of the call.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/physics/layers.hpp"
#include "platform/engine/physics/ray_region.hpp"
#include "platform/engine/physics/raycast_hit.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

namespace physics_internal {
class WorldState;
}

class PhysicsWorld final : public Module {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);
  // Whether queries asking for QueryTriggers::UseGlobal report triggers (they do at first).
  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool hit);

  // Bodies on layers a and b pass through each other and never meet as triggers. The layer of a
  // rigidbody's object counts for all of its colliders.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // The nearest collider along the ray whose own object is on a layer in `layerMask`. A ray starting
  // inside a shape does not hit that shape.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                    LayerMask layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Gathers into `region` what a ray lying inside the box from `min` to `max` may hit on the layers
  // of `layerMask`: one broadphase query for many short rays.
  void GatherRayRegion(Vec3 min, Vec3 max, RayRegion& region, LayerMask layerMask = kDefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Raycast's answer for a ray inside the region's box, on layers of both `layerMask` and the mask
  // it was gathered with, tested against the region's colliders only.
  std::optional<RaycastHit> Raycast(const RayRegion& region, Vec3 origin, Vec3 direction, float maxDistance,
                                    LayerMask layerMask = kDefaultRaycastLayers);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                     LayerMask layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The first collider a sphere meets moving from `origin` along `direction`; distance is how far
  // the sphere's centre travelled. A sphere starting inside a shape does not hit that shape.
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance = kInfiniteDistance,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

  void PhysicsStep(float fixedDeltaTime) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  bool HitsTriggers(QueryTriggers triggers) const;

  std::unique_ptr<physics_internal::WorldState> state_;
};

}  // namespace engine
