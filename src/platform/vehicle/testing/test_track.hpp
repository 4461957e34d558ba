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
  float straightWidth = 50;    // m, the short sides' straight part
  float cornerRadius = 20;     // m
  float pointSpacing = 4;      // m between waypoints
  float groundSize = 400;      // m, edge of the square ground
  bool meshGround = true;      // a triangle mesh (as real tracks are) or a box
};

struct TestTrack {
  engine::GameObject* ground = nullptr;
  std::vector<engine::Vec3> waypoints;
  // Where a car starts: on the first long straight, facing along the loop.
  engine::Vec3 startPosition;
  engine::Quat startRotation;
};

TestTrack BuildTestTrack(engine::Engine& engine, const TestTrackSpec& spec = {});

}  // namespace vehicle::testing
