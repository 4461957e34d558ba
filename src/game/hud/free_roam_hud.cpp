/*
 * Polls the active player late in every frame and derives the whole HUD from its state, so nothing
 * has to announce a change. The offer, the speed and the blocked message are each compared with
 * the value last shown, and their texts are rewritten only when it differs. The on-screen buttons
 * are handed over once per walker.
 */
#include "game/hud/free_roam_hud.hpp"

#include <cmath>
#include <string>

#include "game/character/CharacterControl.hpp"
#include "game/multiplayer/free_roam_texts.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

enterexit::EnterExitPlayer* ActivePlayer() {
  enterexit::EnterExitManager* manager = enterexit::EnterExitManager::Instance();
  return manager ? manager->activePlayer() : nullptr;
}

// Acts only on a difference, so calling it every frame does not set the same state again.
void Show(engine::GameObject* part, bool shown) {
  if (part && part->activeSelf() != shown) part->SetActive(shown);
}

}  // namespace

CharacterControl* FreeRoamHud::ActiveWalker() {
  enterexit::EnterExitPlayer* player = ActivePlayer();
  return player ? player->GetComponent<CharacterControl>() : nullptr;
}

void FreeRoamHud::Interact() {
  if (enterexit::EnterExitPlayer* player = ActivePlayer()) player->Interact();
}

void FreeRoamHud::OnLateFrame() {
  enterexit::EnterExitPlayer* player = ActivePlayer();
  CharacterControl* walker = player ? player->GetComponent<CharacterControl>() : nullptr;
  // Wires each walker once: a walker that replaces the last one differs from wired_ and gets the
  // buttons too. Its state is applied at once, since it may already be running or crouching by
  // then.
  if (walker && walker != wired_.get()) {
    wired_ = walker;
    walker->walk_Btn = walkButton;
    walker->jump_Button = jumpButton;
    walker->crouch_Button = crouchButton;
    walker->stand_button = standButton;
    Show(walkButton.get(), walker->running());
    Show(standButton.get(), walker->crouching());
    Show(crouchButton.get(), !walker->crouching());
  }
  const enterexit::EnterableVehicle* seat = player ? player->vehicle() : nullptr;
  // The seat is tested before the reach, so someone sitting in a car is offered the way out even
  // with another car beside it.
  ShowOffer(!player ? Offer::None : seat ? Offer::GetOut : player->VehicleInReach() ? Offer::GetIn : Offer::None);
  ShowSpeed(seat ? &seat->gameObject() : nullptr);
  Show(walkerControls.get(), player && !seat && vehicle::Settings().mobileControllerEnabled);
  const bool blocked = player && player->exitBlocked();
  // Written only when the state flips; the empty words clear the line once there is room again or
  // the player is gone.
  if (blocked != blockedShown_) {
    blockedShown_ = blocked;
    localization::Show(messageText.get(), blocked ? localization::Words{free_roam_texts::kNoRoomToGetOut}
                                                  : localization::Words{});
  }
}

void FreeRoamHud::ShowOffer(Offer offer) {
  if (offer == offer_) return;
  offer_ = offer;
  Show(interactButton.get(), offer != Offer::None);
  if (offer != Offer::None)
    localization::Show(interactCaption.get(), {offer == Offer::GetIn ? free_roam_texts::kGetIn : free_roam_texts::kGetOut});
}

void FreeRoamHud::ShowSpeed(const engine::GameObject* car) {
  const vehicle::VehicleController* controller = car ? car->GetComponent<vehicle::VehicleController>() : nullptr;
  Show(speedReadout.get(), controller != nullptr);
  // -1 stands for no car. Getting into a parked one therefore changes the value from -1 to 0 and
  // writes the text, and 87.6 shows as 88. Comparing the rounded number skips changes too small to
  // be seen.
  const int speed = controller ? static_cast<int>(std::lround(controller->speed())) : -1;
  if (speed == shownSpeed_) return;
  shownSpeed_ = speed;
  if (speed >= 0) localization::Show(speedText.get(), {free_roam_texts::kSpeed, {std::to_string(speed)}});
}
