// Ray casts, sphere casts and the controller's capsule sweeps.
#include <algorithm>

#include "platform/engine/physics/internal/bullet_math.hpp"
#include "platform/engine/physics/internal/world_state.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace engine::physics_internal {

namespace {

// Rays longer than this stop here; it keeps Bullet's bounding-volume arithmetic well inside range.
constexpr float kMaxQueryDistance = 1e5f;
// A surface the controller moves along or away from must not stop it.
constexpr float kFacingEpsilon = 1e-4f;

// Normalises the direction and bounds the distance; false when the query cannot hit anything.
bool Prepare(Vec3 origin, Vec3& direction, float& maxDistance) {
  // Written as a negated comparison so that a NaN distance is refused too. An infinite distance
  // passes and is cut to the limit below.
  if (!IsFinite(origin) || !IsFinite(direction) || !(maxDistance > 0)) return false;
  direction = direction.Normalized();
  // Changed in the caller's variable, because hit fractions are later multiplied by this same
  // bounded length.
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return !(direction == Vec3::Zero());
}

// Bullet gives no shape info for a hit on a lone convex shape, which becomes -1 here. For a convex
// child of a compound the field holds the child's index, and for a lone mesh the triangle's.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
  // A normal in the object's local space needs only the rotation, not the position.
  return FromBt(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal).Normalized();
}

// What game queries see: triggers if asked, colliders on the mask's layers.
struct MaskFilter {
  LayerMask mask;
  bool triggers;
  // Before Bullet tests the shape: a body none of whose colliders is on the mask is passed by.
  bool SeesObject(const btCollisionObject* object) const {
    const Body* body = BodyOf(object);
    if (!body || (body->trigger && !triggers)) return false;
    // A compound is judged by the union of its parts' layers, which is only a coarse test. With
    // parts on layers 2 and 5 and a mask of layer 5 alone, the body is seen here, and Accepts then
    // refuses hits on the layer 2 part.
    const LayerMask layers = body->collider ? LayerBit(body->collider->collider->gameObject().layer())
                                            : body->rigidbody->partLayers;
    return (mask & layers) != 0;
  }
  const ColliderState* Accepts(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                               Vec3) const {
    const ColliderState* cs = ColliderAt(*BodyOf(object), ChildIndex(info));
    // Looks up the part that was really hit and tests its own layer; null tells the callback to
    // ignore the hit.
    return cs && (mask & LayerBit(cs->collider->gameObject().layer())) ? cs : nullptr;
  }
};

// What stops a controller: solid things its layer meets, that it is moving into.
struct ControllerFilter {
  const btCollisionObject* self;
  int layer;
  const LayerMatrix& layers;
  Vec3 direction;
  bool SeesObject(const btCollisionObject* object) const {
    const Body* body = BodyOf(object);
    // The sweep starts where the controller's own body stands, so without the `self` test it could
    // be stopped by itself.
    return body && object != self && !body->trigger && !layers.Ignored(layer, body->layer);
  }
  const ColliderState* Accepts(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                               Vec3 normal) const {
    // Both vectors have unit length, so this is the cosine between them. Moving along (1, 0, 0), a
    // floor with normal (0, 1, 0) gives 0 and is ignored, while a wall with normal (-1, 0, 0)
    // gives -1 and stops the move.
    if (Dot(normal, direction) > -kFacingEpsilon) return nullptr;
    return ColliderAt(*BodyOf(object), ChildIndex(info));
  }
};

struct Found {
  const ColliderState* collider = nullptr;
  Vec3 point, normal;
  float fraction = 1;
  int childIndex = -1;
};

RaycastHit ToHit(const Found& f, float length) {
  RaycastHit hit;
  hit.point = f.point;
  hit.normal = f.normal;
  // The fraction is a share of the whole cast, so `length` must be the one the end point was made
  // from: 0.25 of 40 is a distance of 10.
  hit.distance = f.fraction * length;
  hit.collider = f.collider->collider;
  hit.rigidbody = hit.collider->attachedRigidbody();
  // Only for a lone mesh is the index a triangle; in a compound it picks out a part, so the hit's
  // field is left as it was.
  if (f.collider->alone() && f.collider->shape->concave()) hit.triangleIndex = f.childIndex;
  return hit;
}

// Keeps the nearest accepted hit along a ray, or every accepted hit when `all`.
class RayHits final : public btCollisionWorld::RayResultCallback {
 public:
  RayHits(const MaskFilter& filter, btVector3 from, btVector3 to, bool all)
      : filter_(filter), from_(from), to_(to), all_(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.SeesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ColliderState* cs = filter_.Accepts(r.m_collisionObject, r.m_localShapeInfo, {});
    // Returning the unchanged fraction keeps the ray's full reach, so a refused collider does not
    // hide what lies behind it.
    if (!cs) return m_closestHitFraction;
    const Found f{cs, FromBt(from_.lerp(to_, r.m_hitFraction)),
                  WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace), r.m_hitFraction,
                  ChildIndex(r.m_localShapeInfo)};
    m_collisionObject = r.m_collisionObject;
    if (!all_) {
      // Shortening the ray lets Bullet skip whatever lies farther away, so a later accepted hit
      // can simply replace this one.
      m_closestHitFraction = r.m_hitFraction;
      hits.assign(1, f);
      return r.m_hitFraction;
    }
    // One hit per collider, the nearest (a mesh reports each triangle it crosses).
    auto same = std::find_if(hits.begin(), hits.end(), [&](const Found& h) { return h.collider == cs; });
    if (same == hits.end()) {
      hits.push_back(f);
    } else if (f.fraction < same->fraction) {
      *same = f;
    }
    // The fraction is not shortened when collecting every hit, or colliders behind the first would
    // be missed.
    return m_closestHitFraction;
  }
  std::vector<Found> hits;

 private:
  // Held by reference, so the filter must outlive the callback; the queries below declare it
  // first.
  const MaskFilter& filter_;
  btVector3 from_, to_;
  bool all_;
};

template <class Filter>
class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit ClosestSweep(const Filter& filter) : filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.SeesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const Vec3 normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    const ColliderState* cs = filter_.Accepts(r.m_hitCollisionObject, r.m_localShapeInfo, normal);
    // A hit farther than the one held is dropped, while one at an equal fraction replaces it.
    if (!cs || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // Bullet hands over the hit point in world space despite the field's name.
    hit = Found{cs, FromBt(r.m_hitPointLocal), normal, r.m_hitFraction, ChildIndex(r.m_localShapeInfo)};
    return r.m_hitFraction;
  }
  std::optional<Found> hit;

 private:
  const Filter& filter_;
};

}  // namespace

std::optional<RaycastHit> WorldState::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                              bool triggers) {
  // Prepare rewrites direction and distance in place, so the end point and the reported distance
  // below use the same bounded values.
  if (!Prepare(origin, direction, maxDistance)) return std::nullopt;
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  const MaskFilter filter{mask, triggers};
  RayHits hits(filter, from, to, false);
  world_->rayTest(from, to, hits);
  if (hits.hits.empty()) return std::nullopt;
  return ToHit(hits.hits.front(), maxDistance);
}

namespace {

// Collects the objects whose broadphase bounds meet a box and that the filter lets through.
class RegionGatherer final : public btBroadphaseAabbCallback {
 public:
  RegionGatherer(const MaskFilter& filter, std::vector<const void*>& into) : filter_(filter), into_(into) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter_.SeesObject(object)) into_.push_back(object);
    return true;
  }

 private:
  const MaskFilter& filter_;
  std::vector<const void*>& into_;
};

}  // namespace

void WorldState::GatherRayRegion(Vec3 min, Vec3 max, RayRegion& region, LayerMask mask, bool triggers) const {
  region.candidates_.clear();
  region.triggers_ = triggers;
  if (!IsFinite(min) || !IsFinite(max)) return;
  const MaskFilter filter{mask, triggers};
  RegionGatherer gatherer(filter, region.candidates_);
  world_->getBroadphase()->aabbTest(ToBt(min), ToBt(max), gatherer);
}

// The world's ray test, object by object over the region's candidates whose bounds meet the ray's:
// the same narrow test and the same nearest hit, without walking the broadphase.
std::optional<RaycastHit> WorldState::Raycast(const RayRegion& region, Vec3 origin, Vec3 direction,
                                              float maxDistance, LayerMask mask) const {
  if (!Prepare(origin, direction, maxDistance)) return std::nullopt;
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
  btVector3 rayMin = from, rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  const MaskFilter filter{mask, region.triggers_};
  RayHits hits(filter, from, to, false);
  for (const void* candidate : region.candidates_) {
    const auto* object = static_cast<const btCollisionObject*>(candidate);
    if (!filter.SeesObject(object)) continue;
    // The ray's own box against the object's bounds: loose, but never passes by what it could hit.
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy || !TestAabbAgainstAabb2(rayMin, rayMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object),
                                    object->getCollisionShape(), object->getWorldTransform(), hits);
  }
  if (hits.hits.empty()) return std::nullopt;
  return ToHit(hits.hits.front(), maxDistance);
}

std::vector<RaycastHit> WorldState::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                               bool triggers) {
  std::vector<RaycastHit> out;
  if (!Prepare(origin, direction, maxDistance)) return out;
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  const MaskFilter filter{mask, triggers};
  RayHits hits(filter, from, to, true);
  world_->rayTest(from, to, hits);
  // Nearest first; equal distances in the order colliders were enabled, the same on every run.
  std::sort(hits.hits.begin(), hits.hits.end(), [](const Found& a, const Found& b) {
    // std::sort does not preserve the order of equal elements, so the id has to settle ties.
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
  });
  out.reserve(hits.hits.size());
  for (const Found& f : hits.hits) out.push_back(ToHit(f, maxDistance));
  return out;
}

std::optional<RaycastHit> WorldState::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                 LayerMask mask, bool triggers) {
  // The negated comparison also turns away a NaN radius.
  if (!Prepare(origin, direction, maxDistance) || !(radius > 0)) return std::nullopt;
  const btSphereShape sphere(radius);
  const MaskFilter filter{mask, triggers};
  ClosestSweep<MaskFilter> sweep(filter);
  // Both ends have the identity rotation, so the sphere is carried along without turning.
  world_->convexSweepTest(&sphere, ToBt(origin, Quat::Identity()),
                          ToBt(origin + direction * maxDistance, Quat::Identity()), sweep);
  if (!sweep.hit) return std::nullopt;
  return ToHit(*sweep.hit, maxDistance);
}

std::optional<ControllerHit> WorldState::SweepController(const ColliderState& controller, Vec3 from,
                                                         Vec3 to) const {
  const Vec3 motion = to - from;
  const float length = motion.Length();
  // A tiny motion has no reliable direction and would make the division below blow up. The Bullet
  // object is needed too, since the filter tells the controller from other bodies by its address.
  if (length < 1e-6f || !controller.object) return std::nullopt;
  const ControllerFilter filter{controller.object.get(), controller.body.layer, layers_, motion / length};
  ClosestSweep<ControllerFilter> sweep(filter);
  // The cast is unchecked, so the controller's shape has to be convex, as a capsule is.
  world_->convexSweepTest(static_cast<const btConvexShape*>(controller.shape->shape.get()),
                          ToBt(from, Quat::Identity()), ToBt(to, Quat::Identity()), sweep);
  if (!sweep.hit) return std::nullopt;
  // Turns the fraction into the distance travelled from `from` before contact.
  return ControllerHit{sweep.hit->fraction * length, sweep.hit->normal};
}

}  // namespace engine::physics_internal
