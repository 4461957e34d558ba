#pragma once
// A small track for tests and benchmarks: flat static ground and a closed loop of waypoints round a
// rounded rectangle, driven clockwise seen from above (every corner turns right).
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {
class Engine;
}

namespace vehicle::testing {

struct TestTrackSpec {
  float straightLength = 120;  // m, the long sides' straight part
  float straightWidth = 60;    // m, the short sides' straight part
  float cornerRadius = 30;     // m
  float pointSpacing = 4;      // m between waypoints
  // m, edge of the square ground: a triangle mesh, as real tracks are (Bullet's ray casts against
  // a box hundreds of metres wide lose precision; against triangles they stay exact).
  float groundSize = 400;
};

struct TestTrack {
  engine::GameObject* ground = nullptr;
  std::vector<engine::Vec3> waypoints;
  // Where a car starts: on the first long straight, facing along the loop.
  engine::Vec3 startPosition;
  engine::Quat startRotation;
};

TestTrack BuildTestTrack(engine::Engine& engine, const TestTrackSpec& plan = {});

}  // namespace vehicle::testing
