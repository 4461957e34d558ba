#include "backends/gl/mesh_data.hpp"

#include <algorithm>
#include <cmath>

namespace backends {

namespace {

using engine::Vec3;

uint32_t Index(const MeshData& mesh) { return static_cast<uint32_t>(mesh.positions.size()); }

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat face around `centre`; with cross(u, v) along the normal, these corners run clockwise. Its
// texture coordinates are metres along u and v from the centre.
void AddFace(MeshData& mesh, Vec3 centre, Vec3 u, Vec3 v) {
  const Vec3 normal = engine::Cross(u, v).Normalized();
  const uint32_t first = Index(mesh);
  const float du = u.Length(), dv = v.Length();
  const engine::Vec2 corners[] = {{-du, -dv}, {du, -dv}, {du, dv}, {-du, dv}};
  for (const engine::Vec2 c : corners) {
    mesh.positions.push_back(centre + u * (c.x / std::max(du, 1e-6f)) + v * (c.y / std::max(dv, 1e-6f)));
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(c);
  }
  AddTriangle(mesh, first, first + 1, first + 2);
  AddTriangle(mesh, first, first + 2, first + 3);
}

MeshData Box(Vec3 half) {
  MeshData mesh;
  const Vec3 x{half.x, 0, 0}, y{0, half.y, 0}, z{0, 0, half.z};
  AddFace(mesh, x, y, z);
  AddFace(mesh, -x, z, y);
  AddFace(mesh, y, z, x);
  AddFace(mesh, -y, x, z);
  AddFace(mesh, z, x, y);
  AddFace(mesh, -z, y, x);
  return mesh;
}

MeshData Plane(Vec3 half) {
  MeshData mesh;
  AddFace(mesh, {}, {0, 0, half.z}, {half.x, 0, 0});
  return mesh;
}

// One circle of a round shape: `radius` scales the shape's horizontal radii, and the normal has
// horizontal part normalRadius and vertical part normalY before the shape's scale applies.
struct Ring {
  float radius;
  float y;
  float normalRadius;
  float normalY;
};

// Normals of a scaled shape scale by the inverse of each radius; a flat side keeps its normal.
float InverseRadius(float radius) { return radius > 1e-6f ? 1 / radius : 1; }

// Surfaces of revolution about y with radii rx, rz; ry is the vertical radius of rounded ends.
void AddRings(MeshData& mesh, const std::vector<Ring>& rings, Vec3 radii) {
  const uint32_t first = Index(mesh);
  const Vec3 inverse{InverseRadius(radii.x), InverseRadius(radii.y), InverseRadius(radii.z)};
  const uint32_t perRing = kRoundSegments + 1;
  const float meanRadius = (radii.x + radii.z) / 2;
  for (const Ring& ring : rings)
    for (uint32_t s = 0; s <= kRoundSegments; ++s) {
      const float phi = 2 * engine::kPi * static_cast<float>(s) / kRoundSegments;
      const float c = std::cos(phi), n = std::sin(phi);
      mesh.positions.push_back({radii.x * ring.radius * c, ring.y, radii.z * ring.radius * n});
      mesh.uvs.push_back({phi * meanRadius, ring.y});
      const Vec3 normal{ring.normalRadius * c, ring.normalY, ring.normalRadius * n};
      const Vec3 scaled = engine::Scale(normal, inverse).Normalized();
      mesh.normals.push_back(scaled.SqrLength() > 0 ? scaled : Vec3::Up());
    }
  for (uint32_t r = 0; r + 1 < rings.size(); ++r)
    for (uint32_t s = 0; s < kRoundSegments; ++s) {
      const uint32_t a = first + r * perRing + s, b = a + 1, c = a + perRing + 1, d = a + perRing;
      // A triangle with two corners on a pole would have no area.
      if (rings[r].radius > 0) AddTriangle(mesh, a, b, c);
      if (rings[r + 1].radius > 0) AddTriangle(mesh, a, c, d);
    }
}

// A flat round cap at height y, facing up (+1) or down (-1).
void AddCap(MeshData& mesh, float y, float facing, Vec3 radii) {
  const uint32_t centre = Index(mesh);
  mesh.positions.push_back({0, y, 0});
  mesh.normals.push_back({0, facing, 0});
  mesh.uvs.push_back({0, 0});
  for (uint32_t s = 0; s <= kRoundSegments; ++s) {
    const float phi = 2 * engine::kPi * static_cast<float>(s) / kRoundSegments;
    const float x = radii.x * std::cos(phi), z = radii.z * std::sin(phi);
    mesh.positions.push_back({x, y, z});
    mesh.normals.push_back({0, facing, 0});
    mesh.uvs.push_back({x, z});
  }
  for (uint32_t s = 0; s < kRoundSegments; ++s) {
    const uint32_t here = centre + 1 + s;
    if (facing > 0)
      AddTriangle(mesh, centre, here + 1, here);
    else
      AddTriangle(mesh, centre, here, here + 1);
  }
}

// Rings `from`..`to` of a sphere's kSphereRings + 1 (0 the top pole, the last the bottom one) of
// vertical radius ry, raised by `lift`.
void AddHemispheres(std::vector<Ring>& rings, uint32_t from, uint32_t to, float ry, float lift) {
  for (uint32_t i = from; i <= to; ++i) {
    const float theta = engine::kPi * static_cast<float>(i) / kSphereRings;
    // The poles are exact so that their triangles are recognised as degenerate.
    const float s = i == 0 || i == kSphereRings ? 0.0f : std::sin(theta);
    rings.push_back({s, lift + ry * std::cos(theta), s, std::cos(theta)});
  }
}

MeshData Sphere(Vec3 half) {
  MeshData mesh;
  std::vector<Ring> rings;
  AddHemispheres(rings, 0, kSphereRings, half.y, 0);
  AddRings(mesh, rings, half);
  return mesh;
}

MeshData Capsule(Vec3 half) {
  // The height is end to end; the ends are half spheres of the horizontal radius, so a capsule
  // no taller than it is wide is a sphere.
  const float radius = half.x;
  const float straight = half.y - radius;
  if (straight <= 0) return Sphere({half.x, radius, half.z});
  std::vector<Ring> rings;
  AddHemispheres(rings, 0, kSphereRings / 2, radius, straight);
  AddHemispheres(rings, kSphereRings / 2, kSphereRings, radius, -straight);
  MeshData mesh;
  AddRings(mesh, rings, {half.x, radius, half.z});
  return mesh;
}

MeshData Cylinder(Vec3 half) {
  MeshData mesh;
  AddRings(mesh, {{1, half.y, 1, 0}, {1, -half.y, 1, 0}}, half);
  AddCap(mesh, half.y, 1, half);
  AddCap(mesh, -half.y, -1, half);
  return mesh;
}

// Each vertex gets the area-weighted sum of its triangles' facing.
std::vector<Vec3> SmoothNormals(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices) {
  std::vector<Vec3> normals(positions.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    const Vec3 facing = engine::Cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += facing;
  }
  for (Vec3& n : normals) n = n.SqrLength() > 0 ? n.Normalized() : Vec3::Up();
  return normals;
}

}  // namespace

MeshData BuildPrimitive(const engine::Primitive& primitive) {
  const Vec3 half = primitive.size * 0.5f;
  switch (primitive.kind) {
    case engine::PrimitiveKind::Box:
      return Box(half);
    case engine::PrimitiveKind::Plane:
      return Plane(half);
    case engine::PrimitiveKind::Sphere:
      return Sphere(half);
    case engine::PrimitiveKind::Capsule:
      return Capsule(half);
    case engine::PrimitiveKind::Cylinder:
      return Cylinder(half);
  }
  return {};
}

std::optional<MeshData> BuildFromMesh(const engine::Mesh& mesh, std::string& error) {
  const auto& vertices = mesh.vertices();
  const auto& triangles = mesh.triangles();
  const std::string where = "mesh '" + mesh.name() + "'";
  if (triangles.size() % 3 != 0) {
    error = where + " has " + std::to_string(triangles.size()) + " triangle indices, not a multiple of 3";
    return std::nullopt;
  }
  for (uint32_t index : triangles)
    if (index >= vertices.size()) {
      error = where + " names vertex " + std::to_string(index) + " but has only " +
              std::to_string(vertices.size());
      return std::nullopt;
    }
  if (!mesh.normals().empty() && mesh.normals().size() != vertices.size()) {
    error = where + " has " + std::to_string(mesh.normals().size()) + " normals for " +
            std::to_string(vertices.size()) + " vertices";
    return std::nullopt;
  }
  if (!mesh.uvs().empty() && mesh.uvs().size() != vertices.size()) {
    error = where + " has " + std::to_string(mesh.uvs().size()) + " texture coordinates for " +
            std::to_string(vertices.size()) + " vertices";
    return std::nullopt;
  }
  MeshData data{vertices, mesh.normals(), mesh.uvs(), triangles};
  if (data.normals.empty()) data.normals = SmoothNormals(vertices, triangles);
  if (data.uvs.empty()) data.uvs.assign(vertices.size(), {});
  for (Vec3& n : data.normals) n = n.SqrLength() > 0 ? n.Normalized() : Vec3::Up();
  return data;
}

}  // namespace backends
