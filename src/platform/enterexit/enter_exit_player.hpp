#pragma once
// On the walker's root, beside its character mover: the one who walks up to cars and gets in and
// out of them.
//
// Getting in: the nearest free car within `reach` (measured from the walker to the car's body) is
// the car in reach; Interact takes it. The walker hides (its body, mover, camera and ears), sits at
// the car, and the car becomes the scene's active player vehicle, so the player's inputs drive it
// and the car's camera follows it. A car another machine drives is first asked for (the car's
// `wanted`); the walker waits up to `claimSeconds` for it to become drivable here and then gets
// in, if it is still in reach and free.
//
// Getting out: the walker stands on free ground beside the car (exit_spot.hpp), facing the way the
// car faces; when there is none, the walker stays in and exitBlocked() says so. The car is left
// parked, its brakes on.
//
// Only the copy whose `canControl` is set acts on Interact and shows its camera; other copies
// (other players' walkers, online) show the body instead, and are seated and unseated by their
// network component (SetSeated).
#include "platform/engine/engine.hpp"
#include "platform/enterexit/exit_spot.hpp"

namespace enterexit {

class EnterableVehicle;

class EnterExitPlayer final : public engine::Component {
 public:
  // Whether this copy answers the player's input: only its owner's, online.
  bool canControl = true;
  float reach = 2.5f;         // m between the walker and a car's body
  float claimSeconds = 2;     // s a walker waits for a car it asked for

  EnterableVehicle* vehicle() const { return vehicle_.get(); }
  bool inVehicle() const { return vehicle_.get() != nullptr; }
  // The free car nearest the walker within reach, or null; none while sitting in one.
  EnterableVehicle* VehicleInReach() const;
  // The enter/exit key: out of the car sat in, else into the car in reach. Nothing unless canControl.
  void Interact();
  // Into `car` at once (it must be drivable here and free), false when it cannot be.
  bool Enter(EnterableVehicle& car);
  // Out onto free ground beside the car; false, staying in, when there is none.
  bool Exit();
  // The last Exit found no room beside the car; cleared by the next enter or exit.
  bool exitBlocked() const { return exitBlocked_; }
  // A car asked for and not yet handed over.
  EnterableVehicle* claiming() const { return claiming_.get(); }
  // For a copy another machine moves: sits it in `car` (hidden, at the car) or, with null, shows it.
  void SetSeated(EnterableVehicle* car);

  WalkerShape shape() const;

  void OnCreated() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  void Seat(EnterableVehicle* car);
  // Shows what this copy shows now: its camera and ears for the player on foot here, its body for
  // everyone else's walkers, nothing while seated. Touches the parts only when the view changes.
  void ShowView();

  engine::Handle<engine::CharacterController> mover_;
  engine::Handle<EnterableVehicle> vehicle_;
  engine::Handle<EnterableVehicle> claiming_;
  double claimEnds_ = 0;  // s of game time
  bool exitBlocked_ = false;
  enum class View { Unset, FirstPerson, Body, Seated };
  View shown_ = View::Unset;
};

}  // namespace enterexit
