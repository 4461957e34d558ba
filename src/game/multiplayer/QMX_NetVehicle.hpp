#pragma once
// On each drivable car of the free-roam scene: who may drive it. The car is driven here exactly
// when this machine owns its network view and is an active player of the room (offline, always);
// every other machine shows it as driven from elsewhere.
//
// Ownership changes hands only on request: a walker who wants a car it cannot drive here asks for
// it (the car's enter/exit `wanted`), and the car's controller hands it over only while no one sits
// in it there. A car being driven is never taken from its driver: such a request is refused and
// nothing changes. Who asked is the relay's stamp on the request, not anything the asker says.
//
// The owner streams whether someone sits in the car, so that nobody elsewhere is offered a car in
// use. A car whose owner has gone (left, or their link dropped) is taken back by the room's host,
// parked where it stands and free for the next walker.
#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace enterexit {
class EnterableVehicle;
}

class QMX_NetVehicle : public engine::Component, public network::OwnershipCallbacks, public network::StreamObserver {
 public:
  // Driven by this machine now.
  bool drivenHere() const;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;
  void OnOwnershipRequest(network::NetworkView& view, const network::Player& requester) override;
  void OnOwnershipTransferred(network::NetworkView& view, int32_t previousOwner) override;
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override;

 private:
  void Wanted();

  engine::Handle<vehicle::VehicleController> carController;
  engine::Handle<network::NetworkView> view_;
  engine::Handle<enterexit::EnterableVehicle> enterable_;
  engine::SubscriptionId wantedSubscription_ = 0;
  // The client the car's view belongs to, whose ownership callbacks this hears.
  network::NetworkClient* client_ = nullptr;
  // A hand-over sent and not yet confirmed: later requests wait for it to land.
  bool handingOver_ = false;
};
