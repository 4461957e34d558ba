#pragma once
// A stretch of track where drifting scores only above a higher speed limit. While the local
// player's car is inside the zone's trigger volume the scene's drift speed limit is speedLimit; when
// it leaves, the scene's own limit returns. Other players' copies passing through change nothing.
#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class KZ_NoDriftZone : public engine::Component {
 public:
  using onRedZoneEntered = engine::Event<KZ_PlayerManager*, float>;
  using onRedZoneExited = engine::Event<KZ_PlayerManager*>;
  // The local car's scorer and the zone's speedLimit, as the car enters.
  static inline onRedZoneEntered OnRedZoneEntered;
  static inline onRedZoneExited OnRedZoneExited;

  float speedLimit = 70;  // km/h

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisabled() override;

 private:
  static KZ_PlayerManager* LocalCarOf(engine::Collider& collider);
  void Leave();

  engine::Handle<KZ_PlayerManager> inside_;
  int collidersInside_ = 0;  // a car may touch the volume with several colliders
};
