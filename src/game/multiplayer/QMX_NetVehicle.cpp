/*
 * Ties a networked car's controls to the owner of its network view. The car's wanted event leads
 * through Wanted to an ownership request, which OnOwnershipRequest grants or refuses; handingOver_
 * marks a transfer under way until OnOwnershipTransferred clears it. OnFrame reapplies control
 * from the current ownership, and the stream tells the other machines whether someone is driving.
 */
#include "game/multiplayer/QMX_NetVehicle.hpp"

#include <string>

#include "platform/enterexit/enterexit.hpp"

void QMX_NetVehicle::OnCreated() {
  carController = GetComponent<vehicle::VehicleController>();
  view_ = GetComponent<network::NetworkView>();
  enterable_ = GetComponent<enterexit::EnterableVehicle>();
  if (network::NetworkView* view = view_.get()) {
    client_ = &view->client();
    client_->AddCallbackTarget(*this);
    view->Observe(*this);
  }
  if (enterexit::EnterableVehicle* car = enterable_.get())
    wantedSubscription_ = car->wanted.Subscribe([this](enterexit::EnterableVehicle&) { Wanted(); });
}

void QMX_NetVehicle::OnDestroyed() {
  if (client_) client_->RemoveCallbackTarget(*this);
  client_ = nullptr;
  if (enterexit::EnterableVehicle* car = enterable_.get()) car->wanted.Unsubscribe(wantedSubscription_);
}

// Without a view, or outside a room, the car counts as local. Inside a room isMine alone would not
// do, because it can hold on the host for a car whose owner has gone.
bool QMX_NetVehicle::drivenHere() const {
  const network::NetworkView* view = view_.get();
  if (!view) return true;
  if (!view->client().inRoom()) return true;
  return view->isOwnerLocal() && view->isOwnerActive();
}

void QMX_NetVehicle::OnFrame() {
  network::NetworkView* view = view_.get();
  if (!view) return;
  const bool here = drivenHere();
  if (vehicle::VehicleController* car = carController.get()) {
    car->canControl = here;
    car->externalController = !here;
  }
  // What the stream said of a driver elsewhere no longer counts once the car is this machine's.
  if (enterexit::EnterableVehicle* car = enterable_.get(); car && view->isMine()) car->occupiedElsewhere = false;
  // An owner who has gone leaves the car to the host, who parks it as its own.
  const network::NetworkClient& client = view->client();
  // handingOver_ keeps the transfer from being asked for again every frame; if TransferOwnership
  // returns false, the next frame tries again.
  if (client.isConnectedAndReady() && client.inRoom() && view->isMine() && !view->isOwnerActive() && !handingOver_) {
    handingOver_ = view->TransferOwnership(client.localPlayer().actorNumber);
  }
}

void QMX_NetVehicle::Wanted() {
  network::NetworkView* view = view_.get();
  if (view && view->client().inRoom() && !view->isMine()) view->RequestOwnership();
}

void QMX_NetVehicle::OnOwnershipRequest(network::NetworkView& view, const network::Player& requester) {
  // The callback is registered with the client, not with one view, so the request may concern
  // another object.
  if (&view != view_.get()) return;
  const enterexit::EnterableVehicle* car = enterable_.get();
  // The first request granted wins: a second one arriving during the handover is logged and
  // dropped, not queued.
  if (handingOver_ || (car && car->driver())) {
    engine::Log().Info("QMX_NetVehicle: '" + objectName() + "' is not handed to actor " +
                       std::to_string(requester.actorNumber) + (handingOver_ ? ": it is being handed over already"
                                                                               : ": someone is driving it"));
    return;
  }
  handingOver_ = view.TransferOwnership(requester.actorNumber);
}

void QMX_NetVehicle::OnOwnershipTransferred(network::NetworkView& view, int32_t) {
  if (&view == view_.get()) handingOver_ = false;
}

void QMX_NetVehicle::OnSerializeView(network::Stream& stream, const network::MessageInfo&) {
  enterexit::EnterableVehicle* car = enterable_.get();
  if (stream.isWriting()) {
    stream.Write(car && car->driver() != nullptr);
    return;
  }
  // Read even when there is no car component, so that the one bool written above is always
  // consumed. A failed read keeps the last known value.
  const bool occupied = stream.Read<bool>();
  if (!stream.failed() && car) car->occupiedElsewhere = occupied;
}
