/*
 * Turns driver inputs into forces on the car's rigidbody at each physics step, and poses wheel
 * models and switches headlights once per frame. OnCreated caches the body, wheels and lights that
 * the later callbacks use. A step measures speed and slide first, then steers, senses the ground,
 * runs the gearbox and wheel spin and pushes the body at its wheels; drag, downforce, nitro and
 * the assists follow. A car under an external controller leaves that path early and only has its
 * wheels follow the ground.
 */
#include "platform/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/vehicle/vehicle_inputs.hpp"
#include "platform/vehicle/vehicle_scene_manager.hpp"
#include "platform/vehicle/wheel_collider.hpp"
#include "platform/vehicle/wheel_physics.hpp"

namespace vehicle {

namespace {

constexpr float kNitroRelight = 0.5f;  // s of boost

constexpr float kMsToKmh = 3.6f;
// Sizes the fixed arrays in DriveWheels, so wheels_ must never hold more than this.
constexpr size_t kMaxWheels = 8;
// The traction helper counter-steers fully at this strength.
constexpr float kFullHelperStrength = 0.6f;
// Yaw damping of the traction helper at full strength, 1/s, and the slide where it is all in.
constexpr float kHelperYawDamping = 2.5f;
constexpr float kHelperFullSlide = 0.35f;  // rad
// The stability aid steadies the body once it leans past this.
constexpr float kTiltLimit = 0.45f;  // rad
// The engine's drive fades out over the last 4 km/h below the speed limit.
constexpr float kSpeedLimitFade = 4;

// For a single driven axle the two comparisons must agree: rear drive with a rear wheel, or front
// drive with a front wheel.
bool Driven(const WheelCollider& w, DriveAxle axle) {
  return axle == DriveAxle::All || (axle == DriveAxle::Rear) == (w.axle == Axle::Rear);
}

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

// Within range, and at rest where a driver handed over something that is not a number.
float Pedal(float v, float low) { return std::isfinite(v) ? engine::Clamp(v, low, 1) : 0.0f; }
DriverInputs Sanitized(DriverInputs in) {
  in.throttle = Pedal(in.throttle, 0);
  in.brake = Pedal(in.brake, 0);
  in.handbrake = Pedal(in.handbrake, 0);
  in.steer = Pedal(in.steer, -1);
  return in;
}

}  // namespace

engine::Rigidbody* VehicleController::rigidbody() const { return body_.get(); }

int VehicleController::groundedWheelCount() const {
  return static_cast<int>(
      std::count_if(wheels_.begin(), wheels_.end(), [](const WheelCollider* w) { return w->isGrounded(); }));
}

// Mean over the driven wheels, grounded or not; 0 when none is driven, which also avoids a
// division by zero.
float VehicleController::drivenWheelSpin() const {
  float spin = 0;
  int driven = 0;
  for (const WheelCollider* w : wheels_) {
    if (!Driven(*w, drivetrain.driveAxle)) continue;
    spin += w->angularVelocity();
    ++driven;
  }
  return driven > 0 ? spin / static_cast<float>(driven) : 0;
}

// Distance between the mean front and mean rear wheel positions along the car's own z: 1.3 and
// -1.3 give 2.6. It is 0 unless both axles have a wheel.
float VehicleController::wheelBase() const {
  float front = 0, rear = 0;
  int fronts = 0, rears = 0;
  for (const WheelCollider* w : wheels_) {
    const float z = transform().InverseTransformPoint(w->transform().position()).z;
    (w->axle == Axle::Front ? front : rear) += z;
    ++(w->axle == Axle::Front ? fronts : rears);
  }
  return fronts > 0 && rears > 0 ? front / static_cast<float>(fronts) - rear / static_cast<float>(rears)
                                 : 0.0f;
}

void VehicleController::OnCreated() {
  body_ = GetComponent<engine::Rigidbody>();
  if (!body_)
    engine::Log().Error("VehicleController on '" + objectName() + "' has no Rigidbody; it will not drive");
  RefreshWheels();
  headlights_.clear();
  if (engine::Transform* lights = transform().Find(kHeadlightsChild))
    for (engine::Light* light : lights->gameObject().GetComponentsInChildren<engine::Light>(true))
      headlights_.emplace_back(light);
  ApplyHeadlights();
}

// Call again after wheels are added, removed or moved between axles, since the step works from
// this cached list. The cut to kMaxWheels comes before the sort, so which wheels are dropped
// depends on the order they were found in, not on their place on the car.
void VehicleController::RefreshWheels() {
  wheels_ = gameObject().GetComponentsInChildren<WheelCollider>(true);
  if (wheels_.size() > kMaxWheels) {
    engine::Log().Error("VehicleController on '" + objectName() + "' has " + std::to_string(wheels_.size()) +
                        " wheels; it drives the first " + std::to_string(kMaxWheels));
    wheels_.resize(kMaxWheels);
  }
  const engine::Transform& t = transform();
  // Front wheels come first, and each axle runs from left to right in the car's own space.
  std::stable_sort(wheels_.begin(), wheels_.end(), [&](const WheelCollider* a, const WheelCollider* b) {
    if (a->axle != b->axle) return a->axle == Axle::Front;
    return t.InverseTransformPoint(a->transform().position()).x <
           t.InverseTransformPoint(b->transform().position()).x;
  });
}

// Impulse over mass is the speed change the aid counts: 6,000 N s on 1,200 kg is 5 m/s. The log
// line appears only for the hit that breaks the aid.
void VehicleController::AddImpactDamage(float impulse) {
  const engine::Rigidbody* body = rigidbody();
  if (!body || !stabilityAid.AddImpact(impulse / body->mass())) return;
  engine::Log().Info("Stability aid of '" + objectName() + "' broken after " +
                     std::to_string(stabilityAid.damage()) + " m/s of impacts");
}

void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
  AddImpactDamage(collision.impulse.Length());
}

// Control off wins over everything and holds the brake. Next comes an attached driver, then the
// player's inputs if the scene names this car as the active one. Any other car gets empty inputs
// and coasts.
DriverInputs VehicleController::ReadDriver(float dt) {
  if (!canControl) {
    DriverInputs parked;
    parked.brake = 1;
    return parked;
  }
  if (driver_) return driver_->Drive(*this, dt);
  const VehicleSceneManager* scene = VehicleSceneManager::Instance();
  if (scene && scene->activePlayerVehicle() == this) return engine().Get<VehicleInputs>().GetInputs();
  return {};
}

// The order matters: speed and slide feed the steering and drive, and the inputs must be stored
// before Steer and DriveWheels read them.
void VehicleController::OnPhysicsStep() {
  engine::Rigidbody* body = rigidbody();
  if (!body) return;
  const float dt = engine().time().fixedDeltaTime();
  const engine::Transform& t = transform();
  const engine::Vec3 up = t.up(), forward = t.forward();
  const engine::Vec3 velocity = body->velocity();
  speedKmh_ = velocity.Length() * kMsToKmh;
  const float forwardSpeed = Dot(velocity, forward);

  // The slide: heading against travel, on the ground plane.
  const engine::Vec3 heading = Flat(forward).Normalized(), travel = Flat(velocity);
  // Positive when the car travels to the right of where it points. Below 0.01 m/s the direction of
  // travel means nothing, so the slide is 0.
  const float slide = travel.SqrLength() > 1e-4f
                          ? std::atan2(Dot(travel, Flat(t.right()).Normalized()), Dot(travel, heading))
                          : 0.0f;
  // Updated ahead of the external controller's early return, so drift is tracked for those cars
  // too.
  drift.Update(dt, slide, speedKmh_, groundedWheelCount());
  if (externalController) {
    inputs_ = {};
    nitroActive_ = false;
    FollowGround(*body, dt);
    return;
  }

  inputs_ = Sanitized(ReadDriver(dt));
  // Falls from 1 to 0 over the last 4 km/h: with maxSpeed 200, a car at 198 gets 0.5. Drive and
  // nitro are both scaled by it.
  const float limit = engine::Clamp01((maxSpeed - speedKmh_) / kSpeedLimitFade);
  DriveWheels(*body, Steer(slide, forwardSpeed, dt), forwardSpeed, slide, limit, dt);

  // Velocity times its own length makes the drag grow with the square of the speed, against the
  // direction of travel.
  body->AddForce(-velocity * (velocity.Length() * airDrag));
  body->AddForce(-up * (downforce * forwardSpeed * forwardSpeed));
  nitroLeft_ = nitroLeft();
  // A dry bottle lights again only once it holds kNitroRelight, so it does not sputter on and off.
  const bool fuelled = nitroLeft_ > 0 && (nitroActive_ || nitroLeft_ >= std::min(kNitroRelight, nitroCapacity));
  // Boost needs two wheels on the ground and some room below the speed limit.
  nitroActive_ = nitroEnabled && inputs_.nitro && canControl && limit > 0 && groundedWheelCount() >= 2 && fuelled;
  if (nitroActive_) body->AddForce(forward * (nitroForce * limit));
  // The bottle empties while boosting and slowly fills again while not.
  nitroLeft_ = std::clamp(nitroLeft_ + (nitroActive_ ? -dt : nitroRefillRate * dt), 0.0f, nitroCapacity);
  Assist(*body, slide);
}

// Returns the front wheels' angle in degrees and keeps the eased input, the lock and the helper's
// share in members. The result stays within maxSteerAngle even when driver and helper add up.
float VehicleController::Steer(float slide, float forwardSpeed, float dt) {
  // The lock narrows with speed and opens in a slide; the traction helper turns the front wheels
  // into the slide.
  steer_ = engine::MoveTowards(steer_, inputs_.steer, steerSpeed * dt);
  const float speedLock = engine::Lerp(maxSteerAngle, highSpeedSteerAngle, speedKmh_ / highSpeedSteerAt);
  // Lets the lock cover the slide with highSpeedSteerAngle to spare: a slide of 0.2 rad opens it
  // to about 11.5 degrees more than that angle.
  const float slideLock = std::abs(slide) * engine::kRadToDeg + highSpeedSteerAngle;
  steerLock_ = std::min(maxSteerAngle, std::max(speedLock, slideLock));
  const float helper = engine::Clamp01(tractionHelperStrength / kFullHelperStrength);
  // Slide and steering share their sign, so adding the slide points the wheels along the direction
  // of travel. At or below 2 m/s forwards, reversing included, the helper stays out.
  helperCounterSteer_ = forwardSpeed > 2 ? helper * slide * engine::kRadToDeg : 0.0f;
  return engine::Clamp(steer_ * steerLock_ + helperCounterSteer_, -maxSteerAngle, maxSteerAngle);
}

// Works in passes: sense the ground under every wheel, settle one drive torque for the shaft, step
// the wheel spins, then apply the forces. The drive needs the loads of all driven wheels, so the
// first pass must finish before it.
void VehicleController::DriveWheels(engine::Rigidbody& body, float steerAngle, float forwardSpeed, float slide,
                                    float limit, float dt) {
  // Pedals: the brake pedal drives backwards in reverse; canControl off holds the brakes only.
  const float serviceBrake = drivetrain.reversing() ? inputs_.throttle : inputs_.brake;
  const engine::Vec3 up = transform().up();
  std::array<WheelWork, kMaxWheels> work;
  // Points into work, whose fixed storage keeps these pointers valid for the whole call.
  std::array<WheelWork*, kMaxWheels> shaft{};
  size_t shaftSize = 0;
  const float shaftSpin = drivenWheelSpin();
  engine::PhysicsWorld& world = engine().Get<engine::PhysicsWorld>();
  WheelPhysics::GatherGround(wheels_, world, up, ground_);
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    WheelWork& ww = work[i];
    ww.wheel = &w;
    w.steerAngle_ = w.axle == Axle::Front ? steerAngle : 0;
    WheelPhysics::SenseGround(ww, world, ground_, body, up, w.steerAngle_, dt);
    // Rolling resistance acts as a small brake that grows with the wheel's load, so a wheel
    // carrying nothing has none.
    ww.brakeTorque = brakeTorque * serviceBrake + rollingResistance * ww.load * w.radius;
    if (w.axle == Axle::Rear) ww.brakeTorque += handbrakeTorque * inputs_.handbrake;
    if (Driven(w, drivetrain.driveAxle)) shaft[shaftSize++] = &ww;
  }
  // The first driven wheel's radius stands for the whole shaft.
  const float roadSpin = shaftSize > 0 ? forwardSpeed / shaft[0]->wheel->radius : 0;
  const bool parked = !canControl;
  // A parked car hides its brake from the gearbox, which would otherwise take braking at a
  // standstill as a call for reverse.
  float drive = drivetrain.Update(dt, parked ? 0 : inputs_.throttle, parked ? 0 : inputs_.brake, shaftSpin,
                                  roadSpin, maxEngineTorque, engineRunning);
  // Only drive that pushes along the direction of travel fades at the speed limit; engine braking
  // keeps its full strength.
  if (drive * forwardSpeed > 0) drive *= limit;
  if (tractionControl.enabled && drive > 0 && !drivetrain.reversing()) {
    float tyreTorque = 0;  // what the driven tyres carry at their peak
    for (size_t i = 0; i < shaftSize; ++i) {
      const WheelWork& ww = *shaft[i];
      // Coefficient, surface grip, load and radius give a torque: 1.1 at 3,000 N on a 0.34 m wheel
      // is 1,122 N m. Airborne wheels add nothing.
      if (ww.grounded) tyreTorque += tyres.Friction(ww.load) * ww.wheel->gripMultiplier * ww.load * ww.wheel->radius;
    }
    drive = tractionControl.Limit(drive, tyreTorque, slide);
  }
  // The handbrake declutches, as a driver does to lock the rears.
  if (inputs_.handbrake > 0.5f) drive = 0;
  // The driven wheels are stepped together on one shared torque; the others follow one by one with
  // no drive.
  WheelPhysics::StepSpin({shaft.data(), shaftSize}, drive, tyres, dt, wheelSubsteps);
  for (size_t i = 0; i < wheels_.size(); ++i) {
    if (Driven(*wheels_[i], drivetrain.driveAxle)) continue;
    WheelWork* alone = &work[i];
    WheelPhysics::StepSpin({&alone, 1}, 0, tyres, dt, wheelSubsteps);
  }

  for (size_t i = 0; i < wheels_.size(); ++i) {
    const WheelWork& ww = work[i];
    if (!ww.grounded) continue;
    // The wheel's load holds the body up at the mount, while the tyre's force acts near the
    // contact point. Raising that point by tyreForceHeight changes its lever arm, and so how much
    // cornering and braking tip the body.
    body.AddForceAtPosition(up * ww.load, ww.mount);
    const engine::Vec3 tyre = ww.forward * ww.fx + ww.right * ww.fy;
    body.AddForceAtPosition(tyre, ww.point + up * tyreForceHeight);
  }
}

// Keeps ground contact and wheel roll current while something else moves the car. The steering
// angle is read as it stands, since Steer does not run here.
void VehicleController::FollowGround(engine::Rigidbody& body, float dt) {
  engine::PhysicsWorld& world = engine().Get<engine::PhysicsWorld>();
  const engine::Vec3 up = transform().up();
  WheelPhysics::GatherGround(wheels_, world, up, ground_);
  for (WheelCollider* w : wheels_) {
    WheelWork ww;
    ww.wheel = w;
    WheelPhysics::SenseGround(ww, world, ground_, body, up, w->steerAngle_, dt);
    WheelPhysics::Roll(ww, tyres);
  }
}

// Adds torques that damp rotation and never steer the car towards a heading. The traction helper
// works whether or not the stability aid is broken.
void VehicleController::Assist(engine::Rigidbody& body, float slide) {
  const engine::Transform& t = transform();
  const engine::Vec3 up = t.up();
  const engine::Vec3 spin = body.angularVelocity();
  const float yawRate = Dot(spin, up);
  // Traction helper: takes yaw out of a slide, the more the further the car is sideways.
  const float sliding = engine::Clamp01(std::abs(slide) / kHelperFullSlide);
  // Strength 0.3 and a slide of 0.175 rad give 0.5 * 2.5 * 0.5, about 0.63 per second.
  float yawDamping =
      engine::Clamp01(tractionHelperStrength / kFullHelperStrength) * kHelperYawDamping * sliding;
  if (!stabilityAid.broken()) {
    // Past the drift, fight the spin; tilted or in the air, steady the roll and pitch.
    if (std::abs(slide) > stabilityAid.spinAngle) yawDamping += stabilityAid.spinDamping;
    // Converted to radians to match kTiltLimit, which is about 26 degrees.
    const float tilt = engine::Angle(up, engine::Vec3::Up()) * engine::kDegToRad;
    if (tilt > kTiltLimit || groundedWheelCount() < 2)
      body.AddTorque(-(spin - up * yawRate) * stabilityAid.rollDamping, engine::ForceMode::Acceleration);
  }
  // Acceleration mode makes the damping act as a rate, the same for light and heavy cars.
  if (yawDamping > 0) body.AddTorque(-up * (yawRate * yawDamping), engine::ForceMode::Acceleration);
}

void VehicleController::OnFrame() {
  ApplyHeadlights();
  PoseWheelModels();
}

void VehicleController::ApplyHeadlights() {
  // A light that has gone is skipped, and one already in the wanted state is left untouched.
  for (const auto& light : headlights_)
    if (engine::Light* l = light.get(); l && l->enabled() != lowBeamHeadlights)
      l->setEnabled(lowBeamHeadlights);
}

// Runs on frame time, so the models turn smoothly between physics steps.
void VehicleController::PoseWheelModels() {
  const float dt = engine().time().deltaTime();
  for (WheelCollider* w : wheels_) {
    // Wrapping at 360 keeps the angle small, so it does not lose precision on a long drive. It
    // advances even for a wheel without a model.
    w->spinAngle_ = std::fmod(w->spinAngle_ + w->angularVelocity() * dt * engine::kRadToDeg, 360.0f);
    engine::GameObject* model = w->wheelModel();
    if (!model) continue;
    engine::Transform& m = model->transform();
    // Full compression puts the model at the mount. With 0.2 m of travel and compression 0.25 it
    // hangs 0.15 m below.
    m.setLocalPosition({0, -w->suspensionDistance * (1 - w->compression()), 0});
    // The spin applies first, about the axle, and the steering then turns the spinning wheel.
    // Swapped, the steering axis would tumble with the wheel.
    m.setLocalRotation(engine::Quat::AngleAxis(w->steerAngle(), engine::Vec3::Up()) *
                       engine::Quat::AngleAxis(w->spinAngle_, engine::Vec3::Right()));
  }
}

}  // namespace vehicle
