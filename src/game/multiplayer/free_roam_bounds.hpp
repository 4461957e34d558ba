#pragma once
// Puts back what has left the free-roam world, on this machine only for what this machine moves:
// its walker, to its seat's spawn point, and every car driven here (someone in it or not), to the
// spot it was parked on when the scene started; at rest, facing the way it did. Out is below
// `floor` (fallen through or off the ground) or beyond `halfExtents` of `centre` across the
// ground.
#include <vector>

#include "platform/engine/engine.hpp"

class FreeRoamBounds : public engine::Component {
 public:
  engine::Vec3 centre;
  engine::Vec2 halfExtents{200, 200};  // m, x and z
  float floor = -10;                   // m

  bool Outside(engine::Vec3 position) const;

  void OnStarted() override;
  void OnFrame() override;

 private:
  struct Home {
    engine::Handle<engine::GameObject> car;
    engine::Vec3 position;
    engine::Quat rotation;
  };
  void PutBackWalker();
  void PutBackCars();

  std::vector<Home> homes_;
};
