#include "content/cars/profile_mesh.hpp"

#include <cstdint>

namespace content {
namespace {

struct MeshBuilder {
  std::vector<engine::Vec3> vertices, normals;
  std::vector<uint32_t> triangles;
  engine::Vec3 centre;

  // A flat face with its own vertices, so edges stay sharp. It is turned to face away from the
  // centre: the renderer culls faces seen from behind.
  void Face(const std::vector<engine::Vec3>& corners) {
    // Newell's normal: sound even where three corners of an outline lie on one line.
    engine::Vec3 normal;
    for (size_t i = 0; i < corners.size(); ++i)
      normal = normal + engine::Cross(corners[i], corners[(i + 1) % corners.size()]);
    normal = normal.Normalized();
    engine::Vec3 middle;
    for (const engine::Vec3& c : corners) middle = middle + c * (1.0f / static_cast<float>(corners.size()));
    const bool inward = engine::Dot(normal, middle - centre) < 0;
    if (inward) normal = -normal;
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const engine::Vec3& c : corners) {
      vertices.push_back(c);
      normals.push_back(normal);
    }
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
      const uint32_t b = first + i, c = first + i + 1;
      triangles.insert(triangles.end(), {first, inward ? c : b, inward ? b : c});
    }
  }
};

}  // namespace

std::shared_ptr<const engine::Mesh> ExtrudedProfile(std::string name,
                                                    const std::vector<engine::Vec2>& outline, float width) {
  MeshBuilder mesh;
  const float half = width / 2;
  for (const engine::Vec2& p : outline) mesh.centre = mesh.centre + engine::Vec3{0, p.y, p.x};
  mesh.centre = mesh.centre * (1.0f / static_cast<float>(outline.size()));
  const auto at = [&](const engine::Vec2& p, float x) { return engine::Vec3{x, p.y, p.x}; };
  for (float side : {-half, half}) {
    std::vector<engine::Vec3> cap;
    for (const engine::Vec2& p : outline) cap.push_back(at(p, side));
    mesh.Face(cap);
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    const engine::Vec2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
    mesh.Face({at(a, -half), at(b, -half), at(b, half), at(a, half)});
  }
  return std::make_shared<const engine::Mesh>(std::move(name), std::move(mesh.vertices),
                                              std::move(mesh.triangles), std::move(mesh.normals));
}

}  // namespace content
