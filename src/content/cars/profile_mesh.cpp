#include "content/cars/profile_mesh.hpp"

#include <cstdint>

namespace content {
namespace {

constexpr float kFlat = 0.9999f;  // a quad whose two halves' normals agree this well is one face
// Twice the area, in square metres, below which a face or triangle is a sliver that draws nothing
// (where a section's feature shrinks to nothing).
constexpr float kSliver = 2e-6f;

// Newell's normal, twice the face's area long: sound even where three corners lie on one line.
engine::Vec3 NormalOf(const std::vector<engine::Vec3>& corners) {
  engine::Vec3 normal;
  for (size_t i = 0; i < corners.size(); ++i) normal = normal + engine::Cross(corners[i], corners[(i + 1) % corners.size()]);
  return normal;
}

engine::Vec3 At(const Station& s, size_t i) { return {s.section[i].x, s.section[i].y, s.z}; }

}  // namespace

void PanelMesh::Pane(const std::vector<engine::Vec3>& corners, engine::Vec3 outward) {
  engine::Vec3 normal = NormalOf(corners);
  if (normal.Length() < kSliver) return;
  normal = normal.Normalized();
  const bool inward = engine::Dot(normal, outward) < 0;
  if (inward) normal = -normal;
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (const engine::Vec3& c : corners) {
    vertices_.push_back(c);
    normals_.push_back(normal);
  }
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    if (engine::Cross(corners[i] - corners[0], corners[i + 1] - corners[0]).Length() < kSliver) continue;
    const uint32_t b = first + i, c = first + i + 1;
    triangles_.insert(triangles_.end(), {first, inward ? c : b, inward ? b : c});
  }
}

namespace {

// Whether every point `i` of the stations strictly between `from` and `to` lies on the straight line
// between theirs.
bool Straight(const std::vector<Station>& stations, size_t from, size_t to, size_t i) {
  const engine::Vec3 a = At(stations[from], i), b = At(stations[to], i), along = b - a;
  const float length = along.Length();
  for (size_t k = from + 1; k < to; ++k) {
    const engine::Vec3 p = At(stations[k], i) - a;
    const float off = length < 1e-6f ? p.Length() : engine::Cross(p, along).Length() / length;
    if (off > 1e-4f) return false;
  }
  return true;
}

bool Flat(const std::vector<engine::Vec3>& quad) {
  const engine::Vec3 first = NormalOf({quad[0], quad[1], quad[2]}), second = NormalOf({quad[0], quad[2], quad[3]});
  return first.Length() < kSliver || second.Length() < kSliver ||
         engine::Dot(first.Normalized(), second.Normalized()) > kFlat;
}

}  // namespace

void PanelMesh::Loft(const std::vector<Station>& stations) {
  if (stations.size() < 2) return;
  const size_t n = stations.front().section.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    // Along each edge of the outline, the stations' quads that make one flat quad between straight
    // lines are drawn as that one: a long panel costs two triangles, however many stations it spans.
    for (size_t from = 0; from + 1 < stations.size();) {
      size_t to = from + 1;
      const auto quad = [&](size_t end) {
        return std::vector<engine::Vec3>{At(stations[from], i), At(stations[from], j), At(stations[end], j),
                                         At(stations[end], i)};
      };
      while (to + 1 < stations.size() && Straight(stations, from, to + 1, i) && Straight(stations, from, to + 1, j) &&
             Flat(quad(to + 1)))
        ++to;
      // Out of a counter-clockwise outline: the edge turned a right angle clockwise, taken from both
      // ends, as the edge may have shrunk to nothing at one of them.
      const Station &a = stations[from], &b = stations[to];
      const engine::Vec2 edge = (a.section[j] - a.section[i]) + (b.section[j] - b.section[i]);
      const engine::Vec3 outward{edge.y, -edge.x, 0};
      const std::vector<engine::Vec3> corners = quad(to);
      if (Flat(corners)) {
        Pane(corners, outward);
      } else {  // a twisted quad is drawn as its two triangles, each flat
        Pane({corners[0], corners[1], corners[2]}, outward);
        Pane({corners[0], corners[2], corners[3]}, outward);
      }
      from = to;
    }
  }
  const auto cap = [this](const Station& s, float facing) {
    std::vector<engine::Vec3> corners;
    for (size_t i = 0; i < s.section.size(); ++i) corners.push_back(At(s, i));
    Pane(corners, {0, 0, facing});
  };
  cap(stations.front(), -1);
  cap(stations.back(), 1);
}

void PanelMesh::Box(engine::Vec3 centre, engine::Vec3 size) {
  const engine::Vec3 h = size * 0.5f;
  const std::vector<engine::Vec2> section{
      {centre.x - h.x, centre.y - h.y}, {centre.x + h.x, centre.y - h.y},
      {centre.x + h.x, centre.y + h.y}, {centre.x - h.x, centre.y + h.y}};
  Loft({{centre.z - h.z, section}, {centre.z + h.z, section}});
}

std::shared_ptr<const engine::Mesh> PanelMesh::Build(std::string name) const {
  return std::make_shared<const engine::Mesh>(std::move(name), vertices_, triangles_, normals_);
}

}  // namespace content
