#pragma once
// Keeps other players' copies of a car where their owners drive them. On the machine that controls
// the car's network view it streams the pose, velocities and driver inputs every send tick; on
// every other machine it marks the copy externally controlled, makes its body kinematic and moves
// it along the received states, drawn interpolationDelay behind the newest so that it glides
// between updates (and runs ahead from the last one for at most maxExtrapolation).
#include <deque>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/driver_inputs.hpp"

namespace vehicle {

class VehicleController;

class VehicleNetworkSync final : public engine::Component, public network::StreamObserver {
 public:
  float interpolationDelay = 0.1f;  // s
  float maxExtrapolation = 0.25f;   // s
  // A jump larger than this (a reset, a respawn) is taken at once instead of glided.
  float teleportDistance = 15;      // m

  // True on the copies this machine shows for someone else.
  bool isRemote() const { return remote_; }

  void OnCreated() override;
  void OnDestroyed() override;
  void OnPhysicsStep() override;
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override;

 private:
  struct State {
    double time = 0;  // local receive clock
    engine::Vec3 position, velocity, angularVelocity;
    engine::Quat rotation;
    DriverInputs inputs;
  };

  void BecomeRemote(bool remote);
  void FollowStream();

  engine::Handle<VehicleController> car_;
  engine::Handle<network::NetworkView> view_;
  std::deque<State> states_;
  bool remote_ = false;
  bool wasKinematic_ = false;
};

}  // namespace vehicle
