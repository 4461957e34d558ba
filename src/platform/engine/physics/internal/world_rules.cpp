#include "platform/engine/physics/internal/world_rules.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>

#include "platform/engine/physics/internal/collider_state.hpp"
#include "platform/engine/physics/internal/world_state.hpp"

namespace engine::physics_internal {

namespace {

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Body* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Body* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && ShouldMeet(*a, *b, layers_);
  }

 private:
  const LayerMatrix& layers_;
};

const PhysicMaterial& MaterialOf(const btCollisionObjectWrapper* wrap) {
  static const PhysicMaterial kDefault;
  // A compound's part or a collider standing alone; a mesh hands over one triangle at a time.
  if (auto* cs = static_cast<const ColliderState*>(wrap->getCollisionShape()->getUserPointer()))
    return cs->collider->material();
  if (const Body* body = BodyOf(wrap->getCollisionObject()); body && body->collider)
    return body->collider->collider->material();
  return kDefault;
}

// A body sliding over a mesh would catch on the edges between its triangles: contacts there take the
// surface's normal instead. Bullet always hands the mesh over second, and triangles count from
// whichever side the contact comes, so the mesh's winding does not matter.
void SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* mesh,
                     const btCollisionObjectWrapper* other, int part, int triangle) {
  if (mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
      mesh->getCollisionObject()->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
    return;
  btVector3 normal;
  static_cast<const btTriangleShape*>(mesh->getCollisionShape())->calcNormal(normal);
  const bool fromBehind = (mesh->getWorldTransform().getBasis() * normal).dot(point.m_normalWorldOnB) < 0;
  btAdjustInternalEdgeContacts(point, mesh, other, part, triangle,
                               fromBehind ? BT_TRIANGLE_CONVEX_BACKFACE_MODE : 0);
}

bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                    const btCollisionObjectWrapper* wrap1, int part1, int index1) {
  SmoothMeshEdges(point, wrap1, wrap0, part1, index1);
  const PhysicMaterial& a = MaterialOf(wrap0);
  const PhysicMaterial& b = MaterialOf(wrap1);
  point.m_combinedFriction = (a.friction + b.friction) / 2;
  point.m_combinedRestitution = std::max(a.bounciness, b.bounciness);
  return true;
}

}  // namespace

bool ShouldMeet(const Body& a, const Body& b, const LayerMatrix& layers) {
  if (layers.Ignored(a.layer, b.layer)) return false;
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

std::unique_ptr<btOverlapFilterCallback> MakePairFilter(const LayerMatrix& layers) {
  return std::make_unique<PairFilter>(layers);
}

void InstallContactRules() {
  // Bullet has one hook for the whole process; it reads only what the contact's objects carry.
  gContactAddedCallback = OnContactAdded;
}

}  // namespace engine::physics_internal
