#pragma once
// Shows other players' walkers where their owners walk them: the owner's copy streams its place,
// its heading, the camera's pitch and the car it sits in (that car's view id, 0 on foot); every
// other copy glides towards the newest place (a jump of more than teleportDistance, a respawn, is
// taken at once) and sits in, or gets out of, the car named.
#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"

namespace enterexit {
class EnterExitPlayer;
}
class CharacterControl;

class WalkerNetworkSync : public engine::Component, public network::StreamObserver {
 public:
  float followRate = 12;        // how quickly a copy closes on the newest place, per second
  float teleportDistance = 10;  // m

  void OnCreated() override;
  void OnFrame() override;
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override;

 private:
  engine::Handle<network::NetworkView> view_;
  engine::Handle<enterexit::EnterExitPlayer> player_;
  engine::Handle<CharacterControl> walker_;
  bool received_ = false;
  engine::Vec3 position_;
  float heading_ = 0;  // degrees about the vertical
  float pitch_ = 0;    // degrees
  int32_t seatView_ = 0;
  bool reportedBadState_ = false;
};
