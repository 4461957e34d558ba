#include "platform/vehicle/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/log.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

namespace {

constexpr float kKmhToMs = 1 / 3.6f;
// Deceleration the speed plan counts on when braking for a corner.
constexpr float kPlanBraking = 6;  // m/s^2
constexpr float kPlanStep = 4;     // m between the points it looks at
constexpr float kPlanReach = 90;   // m it looks ahead
// Throttle and brake per km/h of speed error.
constexpr float kSpeedGain = 0.12f;
// Points either side of the last nearest point searched for the next.
constexpr size_t kSearchWindow = 12;
constexpr size_t kCurvatureSmoothing = 2;

// The drift: how strongly steering and throttle answer an error in the slide angle, how the slide
// it aims for grows as the car runs wide of the line, and when it lifts: over the corner's speed,
// or wide of the line.
constexpr float kCounterSteerGain = 1.2f;
constexpr float kThrottleBase = 0.6f;
constexpr float kThrottleGain = 2.5f;
constexpr float kWideGain = 0.03f;        // rad per m
constexpr float kDriftSpeedBand = 12;     // km/h over the corner's speed where the slide is off the power
constexpr float kSlideLead = 0.3f;        // s the slide is looked ahead by its growth
constexpr float kEntryHandbrake = 0.35f;  // s
constexpr float kEntryTimeout = 1.0f;     // s
constexpr float kSpinAngle = 1.2f;        // rad: past this the slide is a spin; let it go
constexpr float kExitDone = 0.08f;        // rad
constexpr float kCornerOverLook = 1.2f;   // s ahead the corner must have opened up over to end the slide
constexpr float kExitTimeout = 1.5f;      // s
constexpr float kMinDriftSpeed = 28;      // km/h
constexpr float kEntryLead = 0.3f;        // s before the corner the flick starts
constexpr float kEntryInside = 6;         // m inside the line past which it does not throw the car in
constexpr float kWideLiftFrom = 2;        // m wide of the line where it starts lifting in a slide
constexpr float kWideLiftBand = 4;        // m further on, off the throttle
constexpr float kWallLead = 0.5f;         // s ahead it looks for the outer wall in a slide
constexpr float kWallMargin = 3.5f;       // m from the wall to the car's middle it keeps
// Grip driving: the throttle fades out as the rears' slip ratio passes kTractionSlip by
// kTractionBand, and a slide past kUnwantedSlide is caught, fully kCatchBand later, with the wheels
// along the travel and at most kCatchThrottle.
constexpr float kTractionSlip = 0.06f;
constexpr float kTractionBand = 0.08f;
constexpr float kUnwantedSlide = 0.06f;  // rad
constexpr float kCatchBand = 0.1f;       // rad
constexpr float kCatchThrottle = 0.3f;
// Below this the slip ratio is measured against the tyre's floor speed, so a wheel creeping at a
// standstill reads as wheelspin; cutting the throttle there would leave the car parked for good.
constexpr float kTractionCutSpeed = 2;  // m/s

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// The pure-pursuit steer (degrees from the wheels' straight-ahead) to the point `local` (in the
// car's frame), measured from the direction of travel rather than the nose: in a slide the front
// wheels point along the travel when the car is to carry on as it goes.
float PursuitAlongTravel(engine::Vec3 local, float slide, float wheelBase) {
  const float c = std::cos(slide), s = std::sin(slide);
  const float x = local.x * c - local.z * s, z = local.x * s + local.z * c;
  const float arc = 2 * x / std::max(x * x + z * z, 1.0f);
  return std::atan(arc * wheelBase) * engine::kRadToDeg;
}

}  // namespace

void Autopilot::OnEnabled() {
  if (auto* car = GetComponent<VehicleController>()) car->SetDriver(this);
}

void Autopilot::OnDisabled() {
  if (auto* car = GetComponent<VehicleController>(); car && car->driver() == this) car->SetDriver(nullptr);
}

// Whether the waypoints are the ones the path was built from: asked every step, so the bytes are
// compared first (the same bytes are the same points) and the values only when those differ.
bool Autopilot::Prepared() const {
  return sourceOffset_ == lineOffset && source_.size() == waypoints.size() &&
         (std::memcmp(source_.data(), waypoints.data(), waypoints.size() * sizeof(engine::Vec3)) == 0 ||
          source_ == waypoints);
}

void Autopilot::Prepare() {
  if (Prepared()) return;
  source_ = waypoints;
  sourceOffset_ = lineOffset;
  prepared_ = waypoints;
  path_.assign(waypoints.size(), {});
  loopLength_ = 0;
  along_ = 0;
  laps_ = 0;
  next_ = 0;
  const size_t n = waypoints.size();
  if (n < 3) {
    engine::Log().Error("Autopilot on '" + objectName() + "' needs at least 3 waypoints, has " +
                        std::to_string(n) + "; the car stays put");
    return;
  }
  // The lane: each point moved across the direction from its neighbour behind to the one ahead.
  for (size_t i = 0; i < n && lineOffset != 0; ++i) {
    const engine::Vec3 along = (waypoints[(i + 1) % n] - waypoints[(i + n - 1) % n]).Normalized();
    prepared_[i] = waypoints[i] + Cross(engine::Vec3::Up(), along) * lineOffset;
  }
  std::vector<float> turn(n);
  for (size_t i = 0; i < n; ++i) {
    path_[i].along = loopLength_;
    loopLength_ += Distance(prepared_[i], prepared_[(i + 1) % n]);
    const engine::Vec3 a = prepared_[(i + 1) % n] - prepared_[i];
    const engine::Vec3 b = prepared_[(i + n - 1) % n] - prepared_[i];
    const engine::Vec3 in = -b;
    // Signed heading change at the point over the mean length of its two segments; right is +.
    const float angle = std::atan2(Cross(in, a).y, Dot(in, a));
    turn[i] = angle / std::max((a.Length() + b.Length()) / 2, 0.1f);
  }
  for (size_t i = 0; i < n; ++i) {
    float sum = 0;
    for (size_t k = 0; k <= 2 * kCurvatureSmoothing; ++k) sum += turn[(i + n + k - kCurvatureSmoothing) % n];
    path_[i].curvature = sum / static_cast<float>(2 * kCurvatureSmoothing + 1);
  }
}

float Autopilot::Project(engine::Vec3 p) {
  const size_t n = path_.size();
  const auto after = [n](size_t i) { return i + 1 == n ? 0 : i + 1; };
  // The nearest segment and how far along it; its distance along the loop is worked out once, for
  // the one found.
  float best = 1e30f, bestT = 0;
  size_t bestIndex = next_;
  bool found = false;
  const auto search = [&](size_t from, size_t count) {
    for (size_t k = 0, i = from; k < count; ++k, i = after(i)) {
      const engine::Vec3 a = prepared_[i];
      const engine::Vec3 ab = prepared_[after(i)] - a;
      const float t = engine::Clamp01(Dot(p - a, ab) / std::max(ab.SqrLength(), 1e-6f));
      const float d = (a + ab * t - p).SqrLength();
      if (d < best) {
        best = d;
        bestT = t;
        bestIndex = i;
        found = true;
      }
    }
  };
  search((next_ + n - std::min(kSearchWindow, n)) % n, std::min(2 * kSearchWindow + 1, n));
  // Lost (a reset, a spin far off the line): look everywhere.
  if (best > lookAhead * lookAhead) search(0, n);
  next_ = after(bestIndex);
  if (!found) return along_;
  const engine::Vec3 ab = prepared_[after(bestIndex)] - prepared_[bestIndex];
  return path_[bestIndex].along + bestT * ab.Length();
}

Autopilot::PathPosition Autopilot::Locate(float along) const {
  along = std::fmod(along, loopLength_);
  if (along < 0) along += loopLength_;
  const auto it = std::upper_bound(path_.begin(), path_.end(), along,
                                   [](float a, const PathPoint& p) { return a < p.along; });
  const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - path_.begin() - 1, 0));
  return {i, (i + 1) % path_.size(), along - path_[i].along};
}

engine::Vec3 Autopilot::PointAt(float along) const {
  const PathPosition at = Locate(along);
  const engine::Vec3 a = prepared_[at.from], b = prepared_[at.to];
  const float length = std::max(Distance(a, b), 1e-6f);
  return engine::Lerp(a, b, at.into / length);
}

float Autopilot::CurvatureAt(float along) const {
  const PathPosition at = Locate(along);
  const float end = at.to == 0 ? loopLength_ : path_[at.to].along;
  const float length = std::max(end - path_[at.from].along, 1e-6f);
  return engine::Lerp(path_[at.from].curvature, path_[at.to].curvature, at.into / length);
}

float Autopilot::MaxCurvatureAhead(float from, float distance) const {
  float strongest = 0;
  for (float s = 0; s <= distance; s += kPlanStep / 2) {
    const float k = CurvatureAt(from + s);
    if (std::abs(k) > std::abs(strongest)) strongest = k;
  }
  return strongest;
}

DriverInputs Autopilot::Drive(VehicleController& car, float dt) {
  Prepare();
  DriverInputs in;
  if (path_.size() < 3 || loopLength_ <= 0) {
    in.brake = 1;
    return in;
  }
  const engine::Transform& t = car.transform();
  const engine::Vec3 position = t.position();
  const float v = car.speed() * kKmhToMs;

  // Progress round the loop.
  const float along = Project(position);
  if (along < along_ - loopLength_ / 2) ++laps_;
  if (along > along_ + loopLength_ / 2) --laps_;
  along_ = along;

  // Pure pursuit: the arc through a point lookAhead along the path.
  const float reach = lookAhead + lookAheadPerSpeed * v;
  const engine::Vec3 local = t.InverseTransformDirection(PointAt(along_ + reach) - position);
  const float arc = 2 * local.x / std::max(local.x * local.x + local.z * local.z, 1.0f);
  const float lock = std::max(car.steerLock(), 1.0f);
  const float pursuit = engine::Clamp(std::atan(arc * car.wheelBase()) * engine::kRadToDeg / lock, -1, 1);

  // Speed: what each corner ahead allows, less what braking from here to it can take off. Drifted
  // corners are all taken at cornerSpeed.
  float target = cruiseSpeed * kKmhToMs;
  for (float s = 0; s <= kPlanReach; s += kPlanStep) {
    const float k = std::abs(CurvatureAt(along_ + s));
    if (k < 1e-4f) continue;
    const bool drifted = provokeDrifts && k >= driftCornerCurvature;
    float corner = std::sqrt((drifted ? driftGrip : lateralGrip) / k);
    if (drifted) corner = std::min(corner, cornerSpeed * kKmhToMs);
    target = std::min(target, std::sqrt(corner * corner + 2 * kPlanBraking * std::max(s - reach, 0.0f)));
  }
  const float error = (target - v) / kKmhToMs;
  in.throttle = engine::Clamp01(error * kSpeedGain + 0.2f);
  in.brake = engine::Clamp01(-error * kSpeedGain - 0.3f);
  in.steer = pursuit;
  // Off the drift: ease off when the rears spin, and catch a slide it did not ask for.
  float rearSpin = 0;
  for (const WheelCollider* w : car.wheels())
    if (w->axle == Axle::Rear) rearSpin = std::max(rearSpin, w->slipRatio());
  const auto keepGrip = [&](DriverInputs& inputs) {
    if (v >= kTractionCutSpeed) inputs.throttle *= 1 - engine::Clamp01((rearSpin - kTractionSlip) / kTractionBand);
    const float catching = engine::Clamp01((std::abs(car.driftAngle()) - kUnwantedSlide) / kCatchBand);
    const float travel = (car.driftAngle() * engine::kRadToDeg - car.helperCounterSteer()) / lock;
    inputs.steer = engine::Clamp(engine::Lerp(inputs.steer, travel, catching), -1, 1);
    inputs.throttle = std::min(inputs.throttle, engine::Lerp(1, kCatchThrottle, catching));
  };

  if (!provokeDrifts) {
    phase_ = Phase::Follow;
    keepGrip(in);
    return in;
  }

  phaseTime_ += dt;
  const auto enter = [&](Phase p) {
    phase_ = p;
    phaseTime_ = 0;
  };
  // The slide into the turn: positive while the nose points inside it, and how fast it grows.
  const float into = -turnSign_ * car.driftAngle();
  const float growth = (car.driftAngle() - lastSlide_) / std::max(dt, 1e-4f) * -turnSign_;
  lastSlide_ = car.driftAngle();
  const float helper = car.helperCounterSteer();
  // How far right of the line the car is, m.
  const engine::Vec3 onPath = PointAt(along_);
  const engine::Vec3 pathRight = Cross(engine::Vec3::Up(), (PointAt(along_ + 1) - onPath).Normalized());
  const float offLine = Dot(position - onPath, pathRight);
  switch (phase_) {
    case Phase::Follow: {
      keepGrip(in);
      const float ahead = MaxCurvatureAhead(along_ + v * kEntryLead, v * kEntryLead + 4);
      // A throw from well inside the line would end in the inner wall.
      if (std::abs(ahead) >= driftCornerCurvature && car.speed() >= driftEntrySpeed &&
          offLine * Sign(ahead) < kEntryInside) {
        turnSign_ = Sign(ahead);
        enter(Phase::Entry);
      }
      break;
    }
    case Phase::Entry:
      // A flick into the turn with the rears locked, then power to swing the tail out.
      in.steer = turnSign_;
      in.brake = 0;
      in.handbrake = phaseTime_ < kEntryHandbrake ? 1.0f : 0.0f;
      in.throttle = phaseTime_ < kEntryHandbrake ? 0.0f : 1.0f;
      if (into + kSlideLead * growth >= driftAngle * 0.8f || phaseTime_ > kEntryTimeout) enter(Phase::Hold);
      break;
    case Phase::Hold: {
      // Aim for more slide when running wide of the line, less when inside it.
      const float wide = -offLine * turnSign_;
      const float aim = engine::Clamp(driftAngle + kWideGain * wide, driftAngle * 0.5f, driftAngle * 1.6f);
      const float over = into + kSlideLead * growth - aim;
      // Front wheels along the travel, further out when the tail is past the aim, and towards the
      // pursuit point as seen along the travel, which keeps the slide on the line.
      const float wheels = -turnSign_ * (into + kCounterSteerGain * over) * engine::kRadToDeg - helper +
                           PursuitAlongTravel(local, car.driftAngle(), car.wheelBase());
      in.steer = engine::Clamp(wheels / lock, -1, 1);
      // Throttle holds the tail out. Too fast for the corner, or running wide, power only pushes the
      // car further out: lifting slows it and tightens the line.
      const float fast = engine::Clamp01((car.speed() - target / kKmhToMs) / kDriftSpeedBand);
      const float outside = engine::Clamp01((wide - kWideLiftFrom) / kWideLiftBand);
      in.throttle = std::min(engine::Clamp(kThrottleBase - kThrottleGain * over, 0.1f, 1.0f),
                             1 - std::max(fast, outside));
      in.brake = 0;
      const float ahead = MaxCurvatureAhead(along_, v * kCornerOverLook);
      const bool cornerOver = std::abs(ahead) < driftCornerCurvature * 0.5f && phaseTime_ > 0.5f;
      const bool lost = into < 0.05f && phaseTime_ > 1.0f;
      // Where the slide takes the car in a moment, against the room to the outer wall.
      const engine::Rigidbody* body = car.rigidbody();
      const float drift = body ? -Dot(body->velocity(), pathRight) * turnSign_ : 0.0f;
      // The lane's own offset from the middle, away from the outer wall, is room too.
      const float room = clearance - kWallMargin + lineOffset * turnSign_;
      const bool wall = clearance > 0 && wide + drift * kWallLead > room;
      if (cornerOver || into > kSpinAngle || car.speed() < kMinDriftSpeed || lost || wall) enter(Phase::Exit);
      break;
    }
    case Phase::Exit: {
      // Straighten: wheels along the travel and towards the line, gentle throttle.
      const float wheels = car.driftAngle() * engine::kRadToDeg - helper +
                           PursuitAlongTravel(local, car.driftAngle(), car.wheelBase());
      in.steer = engine::Clamp(wheels / lock, -1, 1);
      in.throttle = std::min(in.throttle, kCatchThrottle);
      if (std::abs(car.driftAngle()) < kExitDone || phaseTime_ > kExitTimeout) enter(Phase::Follow);
      break;
    }
  }
  return in;
}

}  // namespace vehicle
