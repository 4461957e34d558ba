#include "platform/vehicle/vehicle_network_sync.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace vehicle {

void VehicleNetworkSync::OnCreated() {
  car_ = GetComponent<VehicleController>();
  view_ = GetComponent<network::NetworkView>();
  if (!car_ || !view_) {
    engine::Log().Error("VehicleNetworkSync on '" + objectName() +
                        "' needs a VehicleController and a NetworkView on the same object; it does nothing");
    return;
  }
  view_->Observe(*this);
}

// The view forgets observers once they are gone; the car gets its own physics back.
void VehicleNetworkSync::OnDestroyed() {
  if (remote_) BecomeRemote(false);
}

void VehicleNetworkSync::OnSerializeView(network::Stream& stream, const network::MessageInfo& info) {
  VehicleController* car = car_.get();
  engine::Rigidbody* body = car ? car->rigidbody() : nullptr;
  if (!body) return;
  if (stream.isWriting()) {
    stream.Write(transform().position());
    stream.Write(transform().rotation());
    stream.Write(body->velocity());
    stream.Write(body->angularVelocity());
    const DriverInputs& in = car->inputs();
    stream.Write(in.throttle);
    stream.Write(in.brake);
    stream.Write(in.steer);
    stream.Write(in.handbrake);
    stream.Write(in.nitro);
    return;
  }
  State s;
  s.time = engine().time().time();
  s.position = stream.Read<engine::Vec3>();
  s.rotation = stream.Read<engine::Quat>().Normalized();
  s.velocity = stream.Read<engine::Vec3>();
  s.angularVelocity = stream.Read<engine::Vec3>();
  DriverInputs in;
  in.throttle = stream.Read<float>();
  in.brake = stream.Read<float>();
  in.steer = stream.Read<float>();
  in.handbrake = stream.Read<float>();
  in.nitro = stream.Read<bool>();
  // A damaged update is reported by the view, one with values that are not numbers here; either
  // way the copy keeps what it had.
  if (stream.failed()) return;
  if (!engine::IsFinite(s.position) || !engine::IsFinite(s.velocity) || !engine::IsFinite(s.angularVelocity) ||
      !engine::IsFinite(s.rotation)) {
    if (!reportedBadState_)
      engine::Log().Error("VehicleNetworkSync on '" + objectName() + "': an update from actor " +
                          std::to_string(info.senderActor) + " holds values that are not numbers; ignored");
    reportedBadState_ = true;
    return;
  }
  remoteInputs_ = in;
  states_.push_back(s);
  while (states_.size() > kKeptStates) states_.pop_front();
}

void VehicleNetworkSync::OnPhysicsStep() {
  const network::NetworkView* view = view_.get();
  if (!view || !car_) return;
  const bool remote = !view->isMine();
  if (remote != remote_) BecomeRemote(remote);
  if (remote_) FollowStream();
}

void VehicleNetworkSync::BecomeRemote(bool remote) {
  remote_ = remote;
  VehicleController* car = car_.get();
  if (!car) return;
  car->externalController = remote;
  if (engine::Rigidbody* body = car->rigidbody()) {
    if (remote) wasKinematic_ = body->isKinematic();
    body->setIsKinematic(remote || wasKinematic_);
  }
  if (!remote) states_.clear();
}

void VehicleNetworkSync::FollowStream() {
  if (states_.empty()) return;
  engine::Rigidbody* body = car_->rigidbody();
  if (!body) return;
  const double shown = engine().time().time() - interpolationDelay;
  // Drop states no longer needed: keep the last one at or before the shown time.
  while (states_.size() > 2 && states_[1].time <= shown) states_.pop_front();

  engine::Vec3 position;
  engine::Quat rotation;
  const State& first = states_.front();
  if (states_.size() >= 2 && shown >= first.time && shown <= states_[1].time) {
    const State& next = states_[1];
    const float t = static_cast<float>((shown - first.time) / std::max(next.time - first.time, 1e-6));
    position = engine::Lerp(first.position, next.position, t);
    rotation = engine::Slerp(first.rotation, next.rotation, t);
  } else {
    // Before the first state or past the newest: run on from the newest along its velocity.
    const State& newest = states_.back();
    const float ahead = engine::Clamp(static_cast<float>(shown - newest.time), 0, maxExtrapolation);
    position = newest.position + newest.velocity * ahead;
    rotation = newest.rotation;
  }
  if (Distance(position, transform().position()) > teleportDistance) {
    transform().SetPositionAndRotation(position, rotation);
    return;
  }
  body->MovePosition(position);
  body->MoveRotation(rotation);
}

}  // namespace vehicle
