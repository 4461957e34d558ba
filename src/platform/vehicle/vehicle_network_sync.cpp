#include "platform/vehicle/vehicle_network_sync.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace vehicle {
namespace {

// How quickly the smoothed gap follows each new one, and how fast the worst lateness is forgotten.
constexpr float kGapSmoothing = 0.1f;
constexpr float kLatenessDecayPerSecond = 0.5f;
// A wider delay is taken quickly (the copy would run dry), a narrower one slowly (no visible jump).
constexpr float kDelayRisePerSecond = 0.5f;
constexpr float kDelayFallPerSecond = 0.05f;
// The quickest trip may lengthen for good (a new route); the offset follows it at this pace.
constexpr double kClockOffsetCreepPerSecond = 0.01;
// A pause longer than this (a lost link) says nothing about the gaps of a flowing stream.
constexpr double kLongestCountedGap = 0.5;

}  // namespace

void VehicleNetworkSync::OnCreated() {
  car_ = GetComponent<VehicleController>();
  view_ = GetComponent<network::NetworkView>();
  if (!car_ || !view_) {
    engine::Log().Error("VehicleNetworkSync on '" + objectName() +
                        "' needs a VehicleController and a NetworkView on the same object; it does nothing");
    return;
  }
  delay_ = std::clamp(delay_, minInterpolationDelay, maxInterpolationDelay);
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
    stream.Write(static_cast<float>(engine().time().time()));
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
  const auto sent = stream.Read<float>();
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
  if (!std::isfinite(sent) || !engine::IsFinite(s.position) || !engine::IsFinite(s.velocity) ||
      !engine::IsFinite(s.angularVelocity) || !engine::IsFinite(s.rotation)) {
    if (!reportedBadState_)
      engine::Log().Error("VehicleNetworkSync on '" + objectName() + "': an update from actor " +
                          std::to_string(info.senderActor) + " holds values that are not numbers; ignored");
    reportedBadState_ = true;
    return;
  }
  remoteInputs_ = in;
  s.time = sent;
  Receive(s, engine().time().time());
}

// Places the state on this machine's clock and learns from it how the link behaves.
void VehicleNetworkSync::Receive(State s, double arrived) {
  const double trip = arrived - s.time;
  if (!haveClockOffset_ || trip < clockOffset_) {
    clockOffset_ = trip;
    haveClockOffset_ = true;
  } else {
    clockOffset_ = std::min(trip, clockOffset_ + kClockOffsetCreepPerSecond * (arrived - lastArrival_));
  }
  lastArrival_ = arrived;
  s.time += clockOffset_;
  if (!states_.empty()) {
    const double gap = s.time - states_.back().time;
    if (gap <= 0) return;  // an older state than the newest: nothing to add
    if (gap < kLongestCountedGap) gap_ += kGapSmoothing * (static_cast<float>(gap) - gap_);
  }
  lateness_ = std::max(lateness_, static_cast<float>(arrived - s.time));
  states_.push_back(s);
  while (states_.size() > kKeptStates) states_.pop_front();
}

void VehicleNetworkSync::OnPhysicsStep() {
  const network::NetworkView* view = view_.get();
  if (!view || !car_) return;
  // A car whose owner has gone stays a ghost here even when its view falls to this player as host.
  const bool remote = !view->isMine() || (view->client().inRoom() && !view->isOwnerActive());
  if (remote != remote_) BecomeRemote(remote);
  if (!remote_) return;
  const float dt = engine().time().fixedDeltaTime();
  AdaptDelay(dt);
  FollowStream();
  const double quiet = engine().time().time() - lastArrival_;
  float shown = 1;
  if (!view->isOwnerActive()) {
    shown = 0;
  } else if (quiet > staleAfter) {
    const float faded = std::clamp(static_cast<float>(quiet - staleAfter) / std::max(fadeTime, 1e-3f), 0.0f, 1.0f);
    shown = 1 - faded * (1 - ghostAlpha);
  }
  ShowAs(shown);
}

void VehicleNetworkSync::AdaptDelay(float dt) {
  lateness_ = std::max(0.0f, lateness_ - lateness_ * kLatenessDecayPerSecond * dt);
  const float wanted = std::clamp(1.5f * gap_ + lateness_, minInterpolationDelay, maxInterpolationDelay);
  if (wanted > delay_) {
    delay_ = std::min(wanted, delay_ + kDelayRisePerSecond * dt);
  } else {
    delay_ = std::max(wanted, delay_ - kDelayFallPerSecond * dt);
  }
  peakDelay_ = std::max(peakDelay_, delay_);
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
  if (remote) {
    lastArrival_ = engine().time().time();
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
      if (!collider->enabled()) continue;
      collider->setEnabled(false);
      switchedOff_.emplace_back(collider);
    }
    return;
  }
  for (const auto& collider : switchedOff_)
    if (collider) collider->setEnabled(true);
  switchedOff_.clear();
  ShowAs(1);
  states_.clear();
  haveClockOffset_ = false;
}

void VehicleNetworkSync::FollowStream() {
  if (states_.empty()) return;
  engine::Rigidbody* body = car_->rigidbody();
  if (!body) return;
  const double shown = engine().time().time() - delay_;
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

// Fades every part of the car alike; 0 stops drawing it.
void VehicleNetworkSync::ShowAs(float opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  Refade();
}

void VehicleNetworkSync::Refade() {
  for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    renderer->setOpacity(opacity_);
}

}  // namespace vehicle
