#pragma once
// The sounds a car makes on its own: the engine note and the tyres. Two looping players on the car,
// positional, set every frame from the car's revs, throttle and tyre slide; another player's copy
// works its revs out from how its wheels turn, as it runs no engine of its own. While the car's
// body sleeps both players are paused: silent, and nothing to mix or to work out.
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

class CarSounds final : public engine::Component {
 public:
  engine::AudioSource* engineNote() const { return engineNote_.get(); }
  engine::AudioSource* tyreSqueal() const { return tyreSqueal_.get(); }

  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  friend void AddCarSounds(engine::GameObject& car);
  void SetAsleep(bool asleep);
  // Revs and throttle of another player's copy, from its wheels and its speed.
  void FollowRemoteRevs(const vehicle::VehicleController& car, float dt);

  engine::Handle<engine::AudioSource> engineNote_, tyreSqueal_;
  engine::Handle<vehicle::VehicleController> car_;
  vehicle::Drivetrain remoteDrivetrain_;
  float remoteThrottle_ = 0;
  float lastSpeed_ = 0;
  float pitch_ = 0;  // 0 until the first frame sets it outright
  float squeal_ = 0;
  bool asleep_ = false;
};

void AddCarSounds(engine::GameObject& car);

}  // namespace content
