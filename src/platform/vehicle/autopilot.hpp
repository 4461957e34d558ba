#pragma once
// A driver with nobody at the keys, for tests, benchmarks and the headless demo race. It follows a
// closed loop of waypoints by pure pursuit (steering towards a point lookAhead along the path),
// choosing its speed from the curvature ahead. With provokeDrifts it throws the car into every
// corner sharp enough: a handbrake pull and a flick into the turn, then throttle to hold the slide
// near driftAngle with counter-steer, the front wheels steering the slide along the line, and a
// straightening exit once the corner opens up, or early when the slide heads for the outer wall.
#include <cstddef>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace vehicle {

class Autopilot final : public engine::Component, public VehicleDriver {
 public:
  std::vector<engine::Vec3> waypoints;  // a closed loop, in driving order
  bool provokeDrifts = false;
  float cruiseSpeed = 90;               // km/h on the straights
  float cornerSpeed = 55;               // km/h it brakes to for, and drifts, a drifted corner
  float lateralGrip = 7;                // m/s^2 it plans corners for when not drifting
  float driftGrip = 10;               // m/s^2 it plans drifted corners for, up to cornerSpeed
  float lookAhead = 9;                  // m at walking pace; grows with speed
  float lookAheadPerSpeed = 0.35f;      // s: extra look-ahead per m/s
  float driftAngle = 0.45f;             // rad of slide it holds
  float driftEntrySpeed = 50;           // km/h it needs before throwing the car in
  float driftCornerCurvature = 0.025f;  // 1/m: corners at least this sharp are drifted
  // m from the line to the walls either side; a slide heading for one is given up. 0: no walls.
  float clearance = 0;
  float lineOffset = 0;  // m right of the waypoints it drives (negative: left), its own lane

  enum class Phase { Follow, Entry, Hold, Exit };
  Phase phase() const { return phase_; }
  size_t nextWaypoint() const { return next_; }
  // Distance driven along the loop (laps times loop length plus progress), m.
  float distanceAlongPath() const { return laps_ * loopLength_ + along_; }
  int laps() const { return laps_; }

  void OnEnabled() override;
  void OnDisabled() override;
  DriverInputs Drive(VehicleController& car, float dt) override;

 private:
  struct PathPoint {
    float along = 0;      // m from waypoint 0
    float curvature = 0;  // 1/m, signed: positive turns right
  };
  bool Prepared() const;
  void Prepare();
  // Nearest point of the loop to `p`, as distance along it.
  float Project(engine::Vec3 p);
  // The path segment a distance along the loop falls in, and how far into it.
  struct PathPosition {
    size_t from, to;
    float into;
  };
  PathPosition Locate(float along) const;
  engine::Vec3 PointAt(float along) const;
  float CurvatureAt(float along) const;
  float MaxCurvatureAhead(float from, float distance) const;

  std::vector<PathPoint> path_;
  std::vector<engine::Vec3> source_;    // the waypoints and the offset the path was built from
  float sourceOffset_ = 0;
  std::vector<engine::Vec3> prepared_;  // the waypoints moved over to the lane
  float loopLength_ = 0;
  float along_ = 0;
  int laps_ = 0;
  size_t next_ = 0;
  Phase phase_ = Phase::Follow;
  float phaseTime_ = 0;
  float turnSign_ = 1;
  float lastSlide_ = 0;
};

}  // namespace vehicle
