/*
 * Turns a closed list of corners into evenly spread samples, and answers position queries by
 * distance along them. FromCorners first works out each corner's turn and tangent length, then
 * checks that neighbouring arcs fit on their shared straight, and only then emits points, straight
 * and arc in turn. A last pass measures the loop. At() searches those measured distances, and
 * Beside() shifts its result sideways.
 */
#include "content/tracks/centre_line.hpp"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

struct Rounding {
  engine::Vec3 in, out;  // unit directions of the straights before and after the corner
  float turn = 0;        // rad, positive to the right
  float tangent = 0;     // m from the corner point to where its arc meets each straight
};

engine::Vec3 Flat(const TrackCorner& c) { return {c.x, 0, c.z}; }

// Signed angle from `a` to `b` about y; positive turns right.
float TurnBetween(engine::Vec3 a, engine::Vec3 b) { return std::atan2(Cross(a, b).y, Dot(a, b)); }

void AddStraight(std::vector<CentreLinePoint>& out, engine::Vec3 from, engine::Vec3 to, float spacing) {
  const float length = Distance(from, to);
  // The end point is left out because the next piece starts there. 10 m at 3 m spacing rounds to 3
  // steps, with points at 0, 3.33 and 6.67; a straight under half a spacing adds none.
  const int n = static_cast<int>(std::round(length / spacing));
  const engine::Vec3 forward = (to - from).Normalized();
  for (int i = 0; i < n; ++i)
    out.push_back({engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)), forward, 0, 0});
}

// The arc from `start` (heading `in`) turning `turn` rad with `radius`, excluding its end.
void AddArc(std::vector<CentreLinePoint>& out, engine::Vec3 start, engine::Vec3 in, float turn, float radius,
            float spacing) {
  const float sign = turn < 0 ? -1.0f : 1.0f;
  // The centre lies on the inside of the bend: to the right for a right turn, to the left for a
  // left one.
  const engine::Vec3 centre = start + RightOf(in) * (radius * sign);
  const engine::Vec3 spoke = start - centre;
  // A quarter turn of radius 20 is 31.4 m, so 3 m spacing gives 10 steps. At least 2 keeps a very
  // short arc from collapsing into a single kink.
  const int n = std::max(2, static_cast<int>(std::round(std::abs(turn) * radius / spacing)));
  for (int i = 0; i < n; ++i) {
    const float a = turn * static_cast<float>(i) / static_cast<float>(n);
    const engine::Quat spin = engine::Quat::AngleAxis(a * engine::kRadToDeg, engine::Vec3::Up());
    out.push_back({centre + spin * spoke, spin * in, 0, sign / radius});
  }
}

}  // namespace

engine::Vec3 RightOf(engine::Vec3 forward) { return engine::Vec3{forward.z, 0, -forward.x}.Normalized(); }

engine::Quat Facing(engine::Vec3 forward) { return engine::Quat::LookRotation(forward, engine::Vec3::Up()); }

CentreLine CentreLine::FromCorners(const std::vector<TrackCorner>& corners, float spacing,
                                   std::string& error) {
  // Points are added only after every check has passed, so each early return hands back an empty
  // line, which is how callers recognise failure.
  CentreLine line;
  const size_t n = corners.size();
  if (n < 3) {
    error = "a loop needs at least 3 corners, has " + std::to_string(n);
    return line;
  }
  std::vector<Rounding> round(n);
  for (size_t i = 0; i < n; ++i) {
    const engine::Vec3 p = Flat(corners[i]);
    Rounding& r = round[i];
    r.in = (p - Flat(corners[(i + n - 1) % n])).Normalized();
    r.out = (Flat(corners[(i + 1) % n]) - p).Normalized();
    // A unit vector has squared length 1, so a value under 0.5 means two corners coincide and no
    // direction exists.
    if (r.in.SqrLength() < 0.5f || r.out.SqrLength() < 0.5f || corners[i].radius <= 0) {
      error = "corner " + std::to_string(i) + " repeats its neighbour or has no radius";
      return line;
    }
    r.turn = TurnBetween(r.in, r.out);
    // The tangent length grows without limit as the turn nears 180 degrees; at this cut-off of 171
    // it is already about 12.7 times the radius.
    if (std::abs(r.turn) > engine::kPi * 0.95f) {
      error = "corner " + std::to_string(i) + " turns back on itself";
      return line;
    }
    // A 90 degree corner of radius 20 leaves its straights 20 * tan(45) = 20 m before the corner
    // point.
    r.tangent = corners[i].radius * std::tan(std::abs(r.turn) / 2);
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t next = (i + 1) % n;
    const float edge = Distance(Flat(corners[i]), Flat(corners[next]));
    // Both arcs eat into the same edge: two 20 m tangents on a 45 m edge leave 5 m of straight.
    // The centimetre of slack admits arcs that just touch.
    if (round[i].tangent + round[next].tangent > edge + 0.01f) {
      error = "the arcs of corners " + std::to_string(i) + " and " + std::to_string(next) + " need " +
              std::to_string(round[i].tangent + round[next].tangent) + " m of a " + std::to_string(edge) +
              " m straight";
      return line;
    }
  }
  // From the end of corner 0's arc: the straight to corner 1, its arc, and so on round to corner 0.
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = k % n, previous = k - 1;
    const engine::Vec3 straightFrom = Flat(corners[previous]) + round[previous].out * round[previous].tangent;
    const engine::Vec3 arcFrom = Flat(corners[i]) - round[i].in * round[i].tangent;
    AddStraight(line.points_, straightFrom, arcFrom, spacing);
    // With almost no turn the arc has no length, and AddArc's minimum of 2 points would stack them
    // on one spot.
    if (std::abs(round[i].turn) > 1e-4f)
      AddArc(line.points_, arcFrom, round[i].in, round[i].turn, corners[i].radius, spacing);
  }
  for (size_t i = 0; i < line.points_.size(); ++i) {
    line.points_[i].along = line.length_;
    // Distances are summed along the chords, including the closing one from the last point to the
    // first, so they match the interpolation in At().
    line.length_ += Distance(line.points_[i].position, line.points_[(i + 1) % line.points_.size()].position);
  }
  return line;
}

CentreLinePoint CentreLine::At(float along) const {
  // The line must not be empty, as its length is the divisor. fmod keeps the sign, so on a 600 m
  // loop -5 stays -5 and the next line makes it 595.
  along = std::fmod(along, length_);
  if (along < 0) along += length_;
  const auto it = std::upper_bound(points_.begin(), points_.end(), along,
                                   [](float a, const CentreLinePoint& p) { return a < p.along; });
  // upper_bound finds the first sample beyond `along`; the one before it starts the segment.
  const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - points_.begin() - 1, 0));
  const CentreLinePoint& a = points_[i];
  const CentreLinePoint& b = points_[(i + 1) % points_.size()];
  const float chord = std::max(Distance(a.position, b.position), 1e-6f);
  // Curvature is kept from the earlier sample, while the heading is replaced by the chord's
  // direction.
  CentreLinePoint at = a;
  at.position = engine::Lerp(a.position, b.position, (along - a.along) / chord);
  at.forward = (b.position - a.position).Normalized();
  at.along = along;
  return at;
}

engine::Vec3 CentreLine::Beside(float along, float side) const {
  const CentreLinePoint at = At(along);
  return at.position + RightOf(at.forward) * side;
}

}  // namespace content
