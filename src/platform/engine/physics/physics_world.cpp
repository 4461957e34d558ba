/*
 * Puts the public physics calls in front of a WorldState, which holds the Bullet world and does
 * the work. Layer numbers are checked here before they reach the layer matrix, and a query's
 * trigger option is settled into a plain bool before it is passed on. Everything else goes
 * straight through, so settings and queries act on the same state that PhysicsStep advances.
 */
#include "platform/engine/physics/physics_world.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/physics/internal/world_state.hpp"

namespace engine {

namespace {

// The matrix reads a layer out of range as layer 0, so without this check a call with layer 40
// would change layer 0's pairs.
bool ValidLayers(int a, int b, const char* what) {
  if (a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount) return true;
  Log().Error(std::string(what) + ": layers " + std::to_string(a) + " and " + std::to_string(b) +
              " must both be 0 to " + std::to_string(kLayerCount - 1));
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine&) : state_(std::make_unique<physics_internal::WorldState>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return state_->gravity(); }
void PhysicsWorld::setGravity(Vec3 gravity) { state_->setGravity(gravity); }
bool PhysicsWorld::queriesHitTriggers() const { return state_->queriesHitTriggers; }
void PhysicsWorld::setQueriesHitTriggers(bool hit) { state_->queriesHitTriggers = hit; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The range check runs first, so a bad pair logs one error and stops; a pair already set as
  // asked goes no further.
  if (ValidLayers(a, b, "IgnoreLayerCollision") && GetIgnoreLayerCollision(a, b) != ignore)
    state_->IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // A bad pair logs an error and reads as not ignored.
  return ValidLayers(a, b, "GetIgnoreLayerCollision") && state_->layers().Ignored(a, b);
}

bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
  // The world's setting is read at each query, so changing it affects the next one.
  return triggers == QueryTriggers::UseGlobal ? state_->queriesHitTriggers
                                              : triggers == QueryTriggers::Collide;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers triggers) {
  return state_->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

void PhysicsWorld::GatherRayRegion(Vec3 min, Vec3 max, RayRegion& region, LayerMask layerMask,
                                   QueryTriggers triggers) {
  state_->GatherRayRegion(min, max, region, layerMask, HitsTriggers(triggers));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const RayRegion& region, Vec3 origin, Vec3 direction,
                                                float maxDistance, LayerMask layerMask) {
  // Takes no trigger option: that choice is made when the region is gathered.
  return state_->Raycast(region, origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggers triggers) {
  return state_->RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, LayerMask layerMask,
                                                   QueryTriggers triggers) {
  return state_->SphereCast(origin, radius, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

// Bullet gets zero substeps, so the whole time is simulated as one step, however long.
void PhysicsWorld::PhysicsStep(float fixedDeltaTime) { state_->Step(fixedDeltaTime); }

}  // namespace engine
