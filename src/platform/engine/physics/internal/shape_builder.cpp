/*
 * Builds a Bullet shape from a collider's description, choosing the builder by kind and working
 * the scale into the dimensions. Boxes, spheres and capsules also report their volume; a mesh
 * leaves it at 0. Mesh data is checked and copied into the BuiltShape first, because the Bullet
 * objects made afterwards point into those arrays.
 */
#include "platform/engine/physics/internal/shape_builder.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/physics/internal/bullet_math.hpp"

namespace engine::physics_internal {

namespace {

// Thinner shapes than this would turn inside out around Bullet's collision margin.
constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

std::unique_ptr<btCollisionShape> Box(const ColliderShape& d, Vec3 scale, float& volume) {
  // Bullet takes half extents. The absolute value lets a mirrored, negative scale give the same
  // box.
  const Vec3 half{std::max(std::fabs(d.size.x * scale.x) / 2, kMinExtent),
                  std::max(std::fabs(d.size.y * scale.y) / 2, kMinExtent),
                  std::max(std::fabs(d.size.z * scale.z) / 2, kMinExtent)};
  volume = 8 * half.x * half.y * half.z;
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The margin is at most half the thinnest half extent: 0.02 gives 0.01 rather than the default
  // 0.04.
  box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) / 2));
  return box;
}

std::unique_ptr<btCollisionShape> Sphere(const ColliderShape& d, Vec3 scale, float& volume) {
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, -3, 2) becomes
  // 1.5.
  const float r =
      std::max(std::fabs(d.radius) * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z)), kMinExtent);
  volume = 4.0f / 3.0f * kPi * r * r * r;
  return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> Capsule(const ColliderShape& d, Vec3 scale, float& volume) {
  const int axis = std::clamp(d.axis, 0, 2);
  const float along[3] = {scale.x, scale.y, scale.z};
  const float across = axis == 0   ? MaxAbs(scale.y, scale.z)
                       : axis == 1 ? MaxAbs(scale.x, scale.z)
                                   : MaxAbs(scale.x, scale.y);
  const float r = std::max(std::fabs(d.radius) * across, kMinExtent);
  // The height includes both caps, but Bullet wants only the part between them. At unit scale,
  // height 2 and radius 0.5 leave 1; height 0.6 would go negative, so it stops at 0 and the
  // capsule becomes a sphere.
  const float cylinder = std::max(std::fabs(d.height * along[axis]) - 2 * r, 0.0f);
  volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

bool BuildMesh(const ColliderShape& d, Vec3 scale, const std::string& owner, BuiltShape& out) {
  static const std::vector<Vec3> kNoVertices;
  static const std::vector<uint32_t> kNoIndices;
  const auto& vertices = d.vertices ? *d.vertices : kNoVertices;
  const auto& indices = d.indices ? *d.indices : kNoIndices;
  auto refuse = [&](const std::string& why) {
    Log().Error("MeshCollider on " + owner + ": " + why + "; the mesh is left out of the physics world");
    return false;
  };
  if (indices.empty() || indices.size() % 3 != 0)
    return refuse(std::to_string(indices.size()) + " indices do not make whole triangles");
  // Bullet reads vertices by these indices without checking them, so one out of range would read
  // past the array.
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size())
      return refuse("index " + std::to_string(i) + " points at vertex " + std::to_string(indices[i]) +
                    " of " + std::to_string(vertices.size()));
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!IsFinite(vertices[i])) return refuse("vertex " + std::to_string(i) + " is not a finite number");

  out.vertices.reserve(vertices.size() * 3);
  for (Vec3 v : vertices) {
    const Vec3 s = Scale(v, scale);
    out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
  }
  out.indices.assign(indices.begin(), indices.end());
  // Both arrays must be complete by now: Bullet keeps these raw pointers, and growing a vector
  // later could move its storage.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  out.edges = std::make_unique<btTriangleInfoMap>();
  // Needs the finished mesh shape, and leaves that shape pointing at the map, which is why the map
  // is stored beside it.
  btGenerateInternalEdgeInfo(shape.get(), out.edges.get());
  out.shape = std::move(shape);
  return true;
}

}  // namespace

std::unique_ptr<BuiltShape> BuildShape(const ColliderShape& description, Vec3 scale,
                                       const std::string& owner) {
  auto built = std::make_unique<BuiltShape>();
  built->scale = scale;
  switch (description.kind) {
    case ColliderShape::Kind::Box:
      built->shape = Box(description, scale, built->volume);
      break;
    case ColliderShape::Kind::Sphere:
      built->shape = Sphere(description, scale, built->volume);
      break;
    case ColliderShape::Kind::Capsule:
      built->shape = Capsule(description, scale, built->volume);
      break;
    case ColliderShape::Kind::Mesh:
      // On refusal the partly filled result is dropped and the caller gets null; the reason has
      // already been logged.
      if (!BuildMesh(description, scale, owner, *built)) return nullptr;
      break;
  }
  return built;
}

}  // namespace engine::physics_internal
