/*
 * Works in two stages: OnSerializeView writes the owner's state or checks and stores a received
 * update, and OnFrame applies the stored state to copies owned elsewhere. The last accepted update
 * stays the target until another replaces it, so frames and updates need not keep the same pace.
 * The writing and reading halves must agree in order and types, as the stream is read back value
 * by value.
 */
#include "game/multiplayer/walker_network_sync.hpp"

#include <cmath>
#include <string>

#include "game/character/CharacterControl.hpp"
#include "platform/enterexit/enterexit.hpp"

void WalkerNetworkSync::OnCreated() {
  view_ = GetComponent<network::NetworkView>();
  player_ = GetComponent<enterexit::EnterExitPlayer>();
  walker_ = GetComponent<CharacterControl>();
  if (network::NetworkView* view = view_.get()) view->Observe(*this);
}

void WalkerNetworkSync::OnSerializeView(network::Stream& stream, const network::MessageInfo& info) {
  const enterexit::EnterExitPlayer* player = player_.get();
  if (!player) return;
  if (stream.isWriting()) {
    const engine::Vec3 forward = transform().forward();
    const network::NetworkView* carView =
        player->vehicle() ? player->vehicle()->GetComponent<network::NetworkView>() : nullptr;
    stream.Write(transform().position());
    // Zero degrees faces +z and angles grow towards +x: a forward of (1, 0, 0) gives 90.
    stream.Write(std::atan2(forward.x, forward.z) * engine::kRadToDeg);
    stream.Write(walker_ ? walker_->pitch() : 0.0f);
    stream.Write(carView ? carView->viewId() : int32_t{0});
    return;
  }
  const auto position = stream.Read<engine::Vec3>();
  const auto heading = stream.Read<float>();
  const auto pitch = stream.Read<float>();
  const auto seat = stream.Read<int32_t>();
  // The members are set only after every check, so a rejected update leaves the previous target
  // whole.
  if (stream.failed()) return;
  // A non-number would spread through the blend into the transform and stay there.
  if (!engine::IsFinite(position) || !std::isfinite(heading) || !std::isfinite(pitch)) {
    if (!reportedBadState_)
      engine::Log().Error("WalkerNetworkSync on '" + objectName() + "': an update from actor " +
                          std::to_string(info.senderActor) + " holds values that are not numbers; ignored");
    reportedBadState_ = true;
    return;
  }
  position_ = position;
  heading_ = heading;
  pitch_ = pitch;
  seatView_ = seat;
  received_ = true;
}

void WalkerNetworkSync::OnFrame() {
  const network::NetworkView* view = view_.get();
  enterexit::EnterExitPlayer* player = player_.get();
  // Until the first update arrives position_ holds no real place, so the copy stays where it is.
  if (!view || !player || view->isOwnerLocal() || !received_) return;
  // An id that finds no view gives a null car, which is handled like being on foot.
  network::NetworkView* seat = seatView_ != 0 ? network::NetworkView::Find(seatView_) : nullptr;
  enterexit::EnterableVehicle* car = seat ? seat->GetComponent<enterexit::EnterableVehicle>() : nullptr;
  if (car != player->vehicle()) player->SetSeated(car);
  engine::Transform& t = transform();
  // The exponential makes the glide independent of frame rate: at rate 12 and 1/60 s the exponent
  // is -0.2, closing about 18% of the gap.
  const float blend = 1 - std::exp(-followRate * engine().time().deltaTime());
  t.setPosition(engine::Distance(t.position(), position_) > teleportDistance ? position_
                                                                             : engine::Lerp(t.position(), position_, blend));
  t.setRotation(engine::Quat::Euler(0, heading_, 0));
  if (CharacterControl* walker = walker_.get())
    if (engine::Camera* camera = walker->playerCamera.get()) camera->transform().setLocalRotation(engine::Quat::Euler(pitch_, 0, 0));
}
