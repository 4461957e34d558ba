/*
 * Moves a walker between standing free and sitting in a car, with vehicle_ as the state the other
 * methods test. Interact leads to Exit when seated, to Enter when the car in reach is drivable
 * here, and otherwise to a claim that OnFrame polls until it can enter or drops it. Enter and Exit
 * keep the car's driver, the scene's active player vehicle and the walker's seat in step. Seat
 * ends in ShowView, which switches the walker's parts to match.
 */
#include "platform/enterexit/enter_exit_player.hpp"

#include <algorithm>
#include <limits>

#include "platform/enterexit/enterable_vehicle.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace enterexit {
namespace {

// How far the walker is from the car's body: from its middle to the nearest point of the car's box.
float DistanceToBody(const EnterableVehicle& car, engine::Vec3 walker) {
  const engine::Transform& t = car.transform();
  const engine::Vec3 local = t.InverseTransformPoint(walker);
  const engine::Vec3 h = car.halfSize;
  // Clamping in the car's own space lets the box turn with the car. With h.x = 1, a walker at
  // local x = 3 gets nearest x = 1; one inside the box is its own nearest point, so the distance
  // is 0.
  const engine::Vec3 nearest{engine::Clamp(local.x, -h.x, h.x), engine::Clamp(local.y, -h.y, h.y),
                             engine::Clamp(local.z, -h.z, h.z)};
  return engine::Distance(t.TransformPoint(nearest), walker);
}

}  // namespace

void EnterExitPlayer::OnCreated() {
  mover_ = GetComponent<engine::CharacterController>();
  // Needs mover_ already set, since the view switches the mover too.
  ShowView();
}

void EnterExitPlayer::OnDestroyed() {
  // A driver who goes (a walker destroyed with its player) leaves the car parked, free for others.
  if (EnterableVehicle* car = vehicle_.get(); car && car->driver() == this) car->SeatDriver(nullptr);
}

WalkerShape EnterExitPlayer::shape() const {
  WalkerShape s;
  if (const engine::CharacterController* mover = mover_.get()) {
    s.radius = mover->radius();
    s.height = mover->height();
    s.slopeLimit = mover->slopeLimit();
  }
  return s;
}

EnterableVehicle* EnterExitPlayer::VehicleInReach() const {
  if (inVehicle()) return nullptr;
  const engine::Vec3 at = transform().position();
  EnterableVehicle* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (EnterableVehicle* car : EnterableVehicle::Enabled()) {
    if (car->occupied() || !car->car()) continue;
    const float distance = DistanceToBody(*car, at);
    // The strict comparison keeps the first of two equally near cars.
    if (distance <= reach && distance < best) {
      best = distance;
      nearest = car;
    }
  }
  return nearest;
}

void EnterExitPlayer::Interact() {
  if (!canControl) return;
  if (inVehicle()) {
    Exit();
    return;
  }
  EnterableVehicle* car = VehicleInReach();
  if (!car) return;
  if (car->drivableHere()) {
    Enter(*car);
    return;
  }
  // Stored before the event is raised, so a listener that reads claiming() finds this car. Another
  // press while waiting starts the time afresh.
  claiming_ = car;
  claimEnds_ = engine().time().time() + claimSeconds;
  car->wanted.Raise(*car);
}

bool EnterExitPlayer::Enter(EnterableVehicle& car) {
  vehicle::VehicleController* controller = car.car();
  // Every check precedes the first change, so a refused entry leaves the claim, the car and the
  // walker as they were.
  if (inVehicle() || !controller || car.occupied() || !car.drivableHere()) return false;
  claiming_ = nullptr;
  exitBlocked_ = false;
  car.SeatDriver(this);
  vehicle::RegisterPlayerVehicle(*controller, true, true);
  Seat(&car);
  engine::Log().Info("Enter/exit: '" + objectName() + "' got into '" + car.objectName() + "'");
  return true;
}

bool EnterExitPlayer::Exit() {
  EnterableVehicle* car = vehicle_.get();
  if (!car) return false;
  const WalkerShape walker = shape();
  const auto spot = FindExitSpot(engine().Get<engine::PhysicsWorld>(), car->transform(), car->halfSize, walker);
  if (!spot) {
    exitBlocked_ = true;
    engine::Log().Info("Enter/exit: no room beside '" + car->objectName() + "' to get out; staying in");
    return false;
  }
  exitBlocked_ = false;
  const float skin = mover_ ? mover_->skinWidth() : 0.02f;
  engine::Vec3 facing = car->transform().forward();
  // Flattened so that the walker stands upright on a slope. A car pointing almost straight up or
  // down leaves no usable heading, and the walker then keeps its own rotation.
  facing.y = 0;
  // The spot is at ground level and the position is the walker's middle: height 1.8 and skin 0.02
  // lift it by 0.92. The mover is still disabled here; Seat(nullptr) below may enable it.
  transform().SetPositionAndRotation(*spot + engine::Vec3{0, walker.height / 2 + skin, 0},
                                     facing.SqrLength() > 1e-6f ? engine::Quat::LookRotation(facing.Normalized())
                                                                : transform().rotation());
  car->SeatDriver(nullptr);
  vehicle::VehicleSceneManager& scene = vehicle::VehicleSceneManager::Get();
  // Another car may have become the active one meanwhile; that one stays.
  if (scene.activePlayerVehicle() == car->car()) scene.SetActivePlayerVehicle(nullptr);
  Seat(nullptr);
  engine::Log().Info("Enter/exit: '" + objectName() + "' got out of '" + car->objectName() + "'");
  return true;
}

// Changes neither the car's driver nor the scene's active vehicle, unlike Enter and Exit.
void EnterExitPlayer::SetSeated(EnterableVehicle* car) { Seat(car); }

void EnterExitPlayer::Seat(EnterableVehicle* car) {
  vehicle_ = car;
  ShowView();
}

void EnterExitPlayer::OnFrame() {
  EnterableVehicle* wanted = claiming_.get();
  if (!wanted) return;
  // A claim made at 10 s with claimSeconds = 2 is still honoured at 12 s and dropped after it.
  const bool expired = engine().time().time() > claimEnds_;
  const bool stillThere = !wanted->occupied() && DistanceToBody(*wanted, transform().position()) <= reach;
  if (!expired && stillThere && wanted->drivableHere()) {
    Enter(*wanted);
  } else if (expired || !stillThere || inVehicle()) {
    claiming_ = nullptr;
  }
}

void EnterExitPlayer::OnLateFrame() {
  // Seated, the walker rides along, so that it is where the car is when it gets out.
  if (const EnterableVehicle* car = vehicle_.get()) transform().setPosition(car->transform().position());
  // Repeated each frame because canControl can be changed from outside without a call here.
  ShowView();
}

void EnterExitPlayer::ShowView() {
  const View wanted = inVehicle() ? View::Seated : canControl ? View::FirstPerson : View::Body;
  // shown_ starts as Unset, so the first call always applies a view.
  if (wanted == shown_) return;
  shown_ = wanted;
  if (engine::CharacterController* mover = mover_.get()) mover->setEnabled(wanted == View::FirstPerson);
  for (engine::MeshRenderer* body : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    body->setEnabled(wanted == View::Body);
  for (engine::Camera* camera : gameObject().GetComponentsInChildren<engine::Camera>(true))
    camera->setEnabled(wanted == View::FirstPerson);
  for (engine::AudioListener* ears : gameObject().GetComponentsInChildren<engine::AudioListener>(true))
    ears->setEnabled(wanted == View::FirstPerson);
}

}  // namespace enterexit
