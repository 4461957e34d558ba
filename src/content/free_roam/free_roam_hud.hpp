#pragma once
// The free-roam scene's interface, named for scripts to find (e.g. "Free Roam HUD/Safe Area/Interact
// Button"):
//
//   Free Roam HUD          canvas and FreeRoamHud
//     Safe Area            the screen's safe area: every part below hangs from it
//       Keys Help          the keys on foot, at the top
//       Menu Button        back to the main menu; also Esc ("Cancel")
//       Interact Button    GET IN / GET OUT, shown only when there is something to get into or out of
//       Speed Readout      Speed ("42 KM/H"), while driving
//       Exit Message       said when there is no room beside the car to get out
//       Walker Controls    the on-screen walker controls (with the on-screen controls on): Move Pad,
//                          Look Pad, Jump Button, Run Button, Walk Button, Crouch Button, Stand Button
//       Join Panel         online, once in a room: Spawn Button (PLAY), which spawns the walker
#include "platform/engine/engine.hpp"

class FreeRoamHud;

namespace content {

inline constexpr const char* kFreeRoamHudName = "Free Roam HUD";

struct FreeRoamHudParts {
  FreeRoamHud* hud = nullptr;
  engine::GameObject* joinPanel = nullptr;
  engine::Button* spawnButton = nullptr;
};

FreeRoamHudParts BuildFreeRoamHud(engine::Scene& scene);

}  // namespace content
