#include "platform/vehicle/testing/test_track.hpp"

#include <cmath>

#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/runtime.hpp"

namespace vehicle::testing {

namespace {

constexpr int kGroundCells = 16;

void AddGround(engine::GameObject& ground, const TestTrackSpec& plan) {
  std::vector<engine::Vec3> vertices;
  std::vector<uint32_t> indices;
  const float cell = plan.groundSize / kGroundCells, half = plan.groundSize / 2;
  for (int z = 0; z <= kGroundCells; ++z)
    for (int x = 0; x <= kGroundCells; ++x) vertices.push_back({x * cell - half, 0, z * cell - half});
  const auto at = [](int x, int z) { return static_cast<uint32_t>(z * (kGroundCells + 1) + x); };
  for (int z = 0; z < kGroundCells; ++z)
    for (int x = 0; x < kGroundCells; ++x)
      indices.insert(indices.end(),
                     {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
  ground.AddComponent<engine::MeshCollider>(std::move(vertices), std::move(indices));
}

// Points every `spacing` metres along a straight, excluding its end.
void Straight(std::vector<engine::Vec3>& out, engine::Vec3 from, engine::Vec3 to, float spacing) {
  const float length = Distance(from, to);
  const int n = std::max(1, static_cast<int>(std::round(length / spacing)));
  for (int i = 0; i < n; ++i) out.push_back(Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
}

// A quarter circle round `centre` from angle a0 (radians, 0 along +x, turning towards -z: clockwise
// from above), excluding its end.
void Corner(std::vector<engine::Vec3>& out, engine::Vec3 centre, float radius, float a0, float spacing) {
  const float arc = radius * engine::kPi / 2;
  const int n = std::max(2, static_cast<int>(std::round(arc / spacing)));
  for (int i = 0; i < n; ++i) {
    const float a = a0 - engine::kPi / 2 * static_cast<float>(i) / static_cast<float>(n);
    out.push_back(centre + engine::Vec3{std::cos(a), 0, std::sin(a)} * radius);
  }
}

}  // namespace

TestTrack BuildTestTrack(engine::Engine& engine, const TestTrackSpec& plan) {
  TestTrack track;
  track.ground = &engine.CreateObject("Test Track Ground");
  AddGround(*track.ground, plan);

  // Long sides along z, short sides along x; driven clockwise from above: up the west side (+z),
  // across the north (+x), down the east side, back across the south.
  const float hx = plan.straightWidth / 2, hz = plan.straightLength / 2, r = plan.cornerRadius;
  const float s = plan.pointSpacing;
  std::vector<engine::Vec3>& p = track.waypoints;
  const float west = -hx - r, east = hx + r, north = hz + r, south = -hz - r;
  Straight(p, {west, 0, -hz}, {west, 0, hz}, s);
  Corner(p, {-hx, 0, hz}, r, engine::kPi, s);
  Straight(p, {-hx, 0, north}, {hx, 0, north}, s);
  Corner(p, {hx, 0, hz}, r, engine::kPi / 2, s);
  Straight(p, {east, 0, hz}, {east, 0, -hz}, s);
  Corner(p, {hx, 0, -hz}, r, 0, s);
  Straight(p, {hx, 0, south}, {-hx, 0, south}, s);
  Corner(p, {-hx, 0, -hz}, r, -engine::kPi / 2, s);

  track.startPosition = {west, 0.8f, -hz + 10};
  track.startRotation = engine::Quat::Identity();  // facing +z, up the west side
  return track;
}

}  // namespace vehicle::testing
