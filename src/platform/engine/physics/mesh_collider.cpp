/*
 * Keeps a triangle mesh and lends it out by pointer, not by copy; SetMesh replaces both lists
 * before reporting the change.
 */
#include "platform/engine/physics/mesh_collider.hpp"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.vertices = &vertices_;
  s.indices = &indices_;
  return s;
}

}  // namespace engine
