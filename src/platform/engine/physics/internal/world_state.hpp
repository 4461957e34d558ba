#pragma once
// Everything behind PhysicsWorld: the Bullet world, the records of the enabled rigidbodies and
// colliders, the layer matrix and the contact pairs. Components report their changes here and the
// state follows at once, so queries always see the world as it stands.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/physics/internal/collider_state.hpp"
#include "platform/engine/physics/internal/contact_tracker.hpp"
#include "platform/engine/physics/internal/rigidbody_state.hpp"
#include "platform/engine/physics/layers.hpp"
#include "platform/engine/physics/ray_region.hpp"
#include "platform/engine/physics/raycast_hit.hpp"

namespace engine::physics_internal {

class LayerMatrix {
 public:
  bool Ignored(int a, int b) const { return (ignored_[Index(a)] >> Index(b)) & 1u; }
  void SetIgnored(int a, int b, bool ignore);

 private:
  static size_t Index(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<size_t>(layer) : 0;
  }
  std::array<uint32_t, kLayerCount> ignored_{};
};

struct ControllerHit {
  float distance = 0;
  Vec3 normal;
};

class WorldState {
 public:
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);
  const LayerMatrix& layers() const { return layers_; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool queriesHitTriggers = true;

  // --- what components report ---------------------------------------------------------------
  void ColliderEnabled(Collider& collider);
  void ColliderDisabled(Collider& collider);
  void ColliderReshaped(Collider& collider);
  void ColliderTriggerChanged(Collider& collider);
  void RigidbodyEnabled(Rigidbody& rigidbody);
  void RigidbodyDisabled(Rigidbody& rigidbody);
  // Kinematic or not: its colliders are placed again (a mesh may only ride a kinematic body).
  void RigidbodyMotionChanged(RigidbodyState& rb);
  // Centre of mass or parts changed: the compound and the mass are rebuilt.
  void Rebuild(RigidbodyState& rb);
  // Mass, gravity, drag, constraints.
  void ApplySettings(RigidbodyState& rb);
  void SetControllerFrame(ColliderState& controller, Vec3 center);

  void Step(float dt);

  // --- queries (queries.cpp) ----------------------------------------------------------------
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                    bool triggers);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                     bool triggers);
  void GatherRayRegion(Vec3 min, Vec3 max, RayRegion& region, LayerMask mask, bool triggers) const;
  std::optional<RaycastHit> Raycast(const RayRegion& region, Vec3 origin, Vec3 direction, float maxDistance,
                                    LayerMask mask) const;
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       LayerMask mask, bool triggers);
  // The first solid thing the controller's capsule meets on its way from `from` to `to` that it
  // moves toward (surfaces it slides along or leaves are passed through).
  std::optional<ControllerHit> SweepController(const ColliderState& controller, Vec3 from, Vec3 to) const;

 private:
  void Place(ColliderState& cs);
  void Unplace(ColliderState& cs);
  void PlaceAlone(ColliderState& cs, RigidbodyState* follows);
  // Places again the enabled colliders under `rb` that belong to it.
  void Claim(RigidbodyState& rb);
  RigidbodyState* NearestRigidbody(const Collider& collider) const;
  Pose ReadPose(const ColliderState& cs) const;
  btTransform AloneFrame(const ColliderState& cs) const;
  void AddToWorld(const Body& body);
  void RemoveFromWorld(const Body& body);
  void WakeTouching(const btCollisionObject& object);
  void SyncBeforeStep();
  void SyncRigidbody(RigidbodyState& rb);
  void SyncAlone(ColliderState& cs);
  void SyncAfterStep();
  void WriteTransform(RigidbodyState& rb, Vec3 position, Quat rotation);
  void Remove(ColliderState& cs);
  // A new shape for `cs` at `scale`, its user pointer set; nullptr when refused.
  std::unique_ptr<BuiltShape> Build(ColliderState& cs, Vec3 scale) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  LayerMatrix layers_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<RigidbodyState>> rigidbodies_;
  std::vector<std::unique_ptr<ColliderState>> colliders_;
  ContactTracker contacts_;
  std::vector<ContactEvent> events_;
  uint64_t nextColliderId_ = 1;
};

}  // namespace engine::physics_internal
