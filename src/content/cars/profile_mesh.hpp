#pragma once
// Panels built face by face into one mesh: cross-sections lofted along the car (a body with its
// wheel arches, a cabin with its tumblehome), flat panes (windows laid on the cabin) and boxes. Every
// face is flat-shaded, so edges stay sharp, and turned to face outward: the renderer culls faces
// seen from behind.
//
// Measures are in the car's frame: x across, y up, z forward.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace content {

// One cross-section of a loft: where it stands along the car and its outline across it, in the x-y
// plane, counter-clockwise (x to the right, y up). Every station of a loft lists the same number of
// points, in the same order round; points may coincide where a feature shrinks to nothing. The
// outlines of the first and last stations, which cap the loft, are convex.
struct Station {
  float z = 0;
  std::vector<engine::Vec2> section;
};

class PanelMesh {
 public:
  // Joins neighbouring stations (two or more, in order along z) face by face and caps both ends.
  void Loft(const std::vector<Station>& stations);
  // A box round `centre` with sides `size`, square to the axes: the parts of a room in one mesh.
  void Box(engine::Vec3 centre, engine::Vec3 size);
  // One flat face (three or more corners on one plane, convex) turned towards `outward`.
  void Pane(const std::vector<engine::Vec3>& corners, engine::Vec3 outward);

  bool empty() const { return triangles_.empty(); }
  std::shared_ptr<const engine::Mesh> Build(std::string name) const;

 private:
  std::vector<engine::Vec3> vertices_, normals_;
  std::vector<uint32_t> triangles_;
};

}  // namespace content
