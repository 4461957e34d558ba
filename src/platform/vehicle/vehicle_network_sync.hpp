#pragma once
// Keeps other players' copies of a car where their owners drive them. On the machine that controls
// the car's network view it streams its clock, the pose, velocities and driver inputs every send
// tick; on every other machine the copy is externally controlled: its body turns kinematic and
// follows the received states, shown a short delay behind the newest so that it glides between
// them (past the newest it runs on along the last velocity for at most maxExtrapolation).
//
// The delay adapts to the link: states are placed on this machine's clock by the owner's send times
// (shifted by the quickest trip seen), and the delay covers one and a half gaps between states plus
// the recent worst lateness, so loss and jitter widen it and a clean link narrows it again.
//
// Online, every copy is a ghost for physics: its colliders are off, so no car bumps into it and it
// sets off no trigger volume. Each player sees the others 100 ms or more late, so a contact with a
// copy would be with a place its car has already left, felt by one side only; it must never end
// anyone's race. (The finish line, which ends every player's race, looks for copies itself.) A copy that has heard nothing for staleAfter fades to ghostAlpha, and one whose
// owner is no longer an active player of the room is not drawn at all.
#include <deque>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/driver_inputs.hpp"

namespace engine {
class Collider;
}  // namespace engine

namespace vehicle {

class VehicleController;

class VehicleNetworkSync final : public engine::Component, public network::StreamObserver {
 public:
  // The bounds of the adaptive delay behind the newest state.
  float minInterpolationDelay = 0.05f;  // s
  float maxInterpolationDelay = 0.5f;   // s
  float maxExtrapolation = 0.25f;       // s
  // A jump larger than this (a reset, a respawn) is taken at once instead of glided.
  float teleportDistance = 15;  // m
  // A copy without news for staleAfter fades over fadeTime to ghostAlpha of its own opacity.
  float staleAfter = 0.5f;  // s
  float fadeTime = 0.5f;    // s
  float ghostAlpha = 0.3f;

  // True on the copies this machine shows for someone else.
  bool isRemote() const { return remote_; }
  // What the owner's driver was doing in the newest state (for sounds and lights of the copy).
  const DriverInputs& remoteInputs() const { return remoteInputs_; }
  // How far behind the newest state the copy is shown now, and the most it has been.
  float interpolationDelay() const { return delay_; }
  float peakInterpolationDelay() const { return peakDelay_; }
  // 1 while fresh, down to ghostAlpha once stale, 0 while the owner is away.
  float opacity() const { return opacity_; }
  // Gives every part the car's opacity again, also parts fitted since it faded (new wheel models).
  void Refade();

  void OnCreated() override;
  void OnDestroyed() override;
  void OnPhysicsStep() override;
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override;

 private:
  struct State {
    double time = 0;  // when the owner sent it, on this machine's clock
    engine::Vec3 position, velocity, angularVelocity;
    engine::Quat rotation;
  };
  static constexpr size_t kKeptStates = 16;

  void BecomeRemote(bool remote);
  void Receive(State state, double arrived);
  void AdaptDelay(float dt);
  void FollowStream();
  void ShowAs(float opacity);

  engine::Handle<VehicleController> car_;
  engine::Handle<network::NetworkView> view_;
  std::deque<State> states_;
  DriverInputs remoteInputs_;
  bool remote_ = false;
  bool wasKinematic_ = false;
  bool reportedBadState_ = false;

  // The owner's clock against this one: the smallest arrival-minus-send seen, creeping up slowly.
  double clockOffset_ = 0;
  bool haveClockOffset_ = false;
  double lastArrival_ = 0;
  float gap_ = 0.05f;       // s between states, smoothed
  float lateness_ = 0;      // s, the recent worst, decaying
  float delay_ = 0.1f;      // s, the delay in force
  float peakDelay_ = 0;     // s
  float opacity_ = 1;

  std::vector<engine::Handle<engine::Collider>> switchedOff_;
};

}  // namespace vehicle
