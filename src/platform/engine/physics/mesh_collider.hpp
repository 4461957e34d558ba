#pragma once
// A triangle mesh, for static geometry such as a track. It may move with a kinematic rigidbody but
// not with a dynamic one. A mesh with an index out of range, a count that is not a multiple of three
// or a vertex that is not finite is refused with an error naming the object.
#include <vector>

#include "platform/engine/physics/collider.hpp"

namespace engine {

class MeshCollider final : public Collider {
 public:
  MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices)
      : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  ColliderShape shape() const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
