#pragma once
// Turns a collider's description into a Bullet shape, with the object's scale baked in.
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/physics/collider.hpp"

namespace engine::physics_internal {

struct BuiltShape {
  // A triangle mesh's data, which Bullet reads in place; declared first so the shape goes first.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btTriangleInfoMap> edges;  // which inner edges are smooth, for contacts sliding over them

  std::unique_ptr<btCollisionShape> shape;
  Vec3 scale = Vec3::One();
  float volume = 0;  // shares out a rigidbody's mass among its colliders
  bool concave() const { return mesh != nullptr; }
};

// nullptr (with an error naming `owner`) when the description cannot make a shape.
std::unique_ptr<BuiltShape> BuildShape(const ColliderShape& description, Vec3 scale,
                                       const std::string& owner);

}  // namespace engine::physics_internal
