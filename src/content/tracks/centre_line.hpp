#pragma once
// A track's centre line sampled every few metres: straights between the corners and an arc at each
// corner, tangent to both straights, so the line turns smoothly and its offsets (road edges, kerbs,
// walls) stay clean wherever a corner's radius exceeds the offset.
#include <string>
#include <vector>

#include "content/tracks/track_layout.hpp"
#include "platform/engine/math.hpp"

namespace content {

struct CentreLinePoint {
  engine::Vec3 position;  // on the ground, y = 0
  engine::Vec3 forward;   // unit, along the driving direction
  float along = 0;        // m from the start of the loop
  float curvature = 0;    // 1/m, positive turning right; 0 on a straight
};

class CentreLine {
 public:
  // The loop through `corners` in driving order, starting where corner 0's arc ends. Empty, with
  // `error` saying which corner and why, when a corner's arc does not fit between its neighbours.
  static CentreLine FromCorners(const std::vector<TrackCorner>& corners, float spacing, std::string& error);

  bool empty() const { return points_.empty(); }
  const std::vector<CentreLinePoint>& points() const { return points_; }
  float length() const { return length_; }
  // The point `along` metres round the loop (wrapped), between samples on their chord.
  CentreLinePoint At(float along) const;
  // `side` metres to the right of the line at `along` (negative: to the left).
  engine::Vec3 Beside(float along, float side) const;

 private:
  std::vector<CentreLinePoint> points_;
  float length_ = 0;
};

// The horizontal unit vector to the right of `forward`.
engine::Vec3 RightOf(engine::Vec3 forward);
// A rotation facing `forward` with y up.
engine::Quat Facing(engine::Vec3 forward);

}  // namespace content
