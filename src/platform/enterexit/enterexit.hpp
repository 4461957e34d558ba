#pragma once
// The enter/exit system: walking up to cars and getting in and out of them, in the free-roam
// scene. The first-person controller is a template the scene's content builds (a body with a
// character mover, a camera child and an EnterExitPlayer); this kind supplies the player with its
// `canControl` flag, the manager with the active player, the enterable car and the search for room
// beside a car.
//
//   auto& car = parked.AddComponent<enterexit::EnterableVehicle>();      // on each car
//   enterexit::EnterExitManager::Instance()->SetActivePlayer(walker);    // the local walker
//   if (input.GetButtonDown(enterexit::kInteractInput)) walker->Interact();
#include "platform/enterexit/enter_exit_manager.hpp"
#include "platform/enterexit/enter_exit_player.hpp"
#include "platform/enterexit/enterable_vehicle.hpp"
#include "platform/enterexit/exit_spot.hpp"
