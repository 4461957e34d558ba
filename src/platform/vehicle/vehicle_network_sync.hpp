#pragma once
// Keeps other players' copies of a car where their owners drive them. On the machine that controls
// the car's network view it streams the pose, velocities and driver inputs every send tick; on
// every other machine the copy is externally controlled: its body turns kinematic and follows the
// received states, shown interpolationDelay behind the newest so that it glides between updates
// (past the newest it runs on along the last velocity for at most maxExtrapolation).
#include <deque>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/driver_inputs.hpp"

namespace vehicle {

class VehicleController;

class VehicleNetworkSync final : public engine::Component, public network::StreamObserver {
 public:
  // At least one and a half send intervals (20 per second by default), so there is nearly always
  // a newer state to glide towards.
  float interpolationDelay = 0.1f;  // s
  float maxExtrapolation = 0.25f;   // s
  // A jump larger than this (a reset, a respawn) is taken at once instead of glided.
  float teleportDistance = 15;  // m

  // True on the copies this machine shows for someone else.
  bool isRemote() const { return remote_; }
  // What the owner's driver was doing in the newest state (for sounds and lights of the copy).
  const DriverInputs& remoteInputs() const { return remoteInputs_; }

  void OnCreated() override;
  void OnDestroyed() override;
  void OnPhysicsStep() override;
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override;

 private:
  struct State {
    double time = 0;  // when it arrived, by this machine's clock
    engine::Vec3 position, velocity, angularVelocity;
    engine::Quat rotation;
  };
  static constexpr size_t kKeptStates = 16;

  void BecomeRemote(bool remote);
  void FollowStream();

  engine::Handle<VehicleController> car_;
  engine::Handle<network::NetworkView> view_;
  std::deque<State> states_;
  DriverInputs remoteInputs_;
  bool remote_ = false;
  bool wasKinematic_ = false;
  bool reportedBadState_ = false;
};

}  // namespace vehicle
