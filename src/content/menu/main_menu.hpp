#pragma once
// The main menu scene at build index 1: the showroom stage (floor, lights, the orbiting camera and
// the spot the cars stand on) and the menu canvas. Objects keep these names, so scripts can find
// the controls by name or path:
//
//   Showroom Spot                    where the showroom cars stand; the camera's target
//   Main Camera                      KZ_ShowroomCamera
//   Main Menu                        canvas, KZ_MainMenuManager, AddCoins (the map locks), CheckNetwork,
//                                    the ads (AdsInitialization2, BannerGen2, AdPause)
//     Safe Area                      the screen's safe area: every panel below hangs from it
//       Showroom Drag Area           drags turn the camera (KZ_UIMobileDrag)
//       Car Select Panel             Title, Car Name, Selected Mark, Previous Button, Next Button,
//                                    Stats Panel (Speed Bar, Handling Bar, Brake Bar), Buy Button,
//                                    Buy Diamond Button, Select Button, Modify Button, Play Button,
//                                    Cash Video Button, No Internet Text
//       Track Select Panel           Mode Toggle; one card per track: "<Track> Track" with
//                                    "<Track> Button" (the name; it plays), "<Track> Picture"
//                                    (its "<Track> Map", the track's layout), "<Track> Kind"
//                                    ("COUNTDOWN 120 S"), "<Track> Best" ("BEST 1234") and, for a
//                                    priced track, "<Track> Lock" over the button (and over the
//                                    first two, "<Track> Online Block"); Tracks Back Button
//       Online Panel                 Lobby Button, Online Back Button
//       Credits Panel                Rate Button, Rate Block, Credits Back Button
//       Options Panel                Options Back Button (the options fill it)
//       Loading Panel                Loading Bar
//       Garage Panel                 empty: the garage fills it
//       Top Bar                      CheckNetOneObject; Coins Panel (Coins), Diamonds Panel (Diamonds), Watch Video
//                                    Button; Credits Button, Options Button, Quit Button
//       Popups                       KZ_InfoDisplayer: Not Enough Money Popup, Reward Popup, Info Popup,
//                                    each a shade over the screen with its box ("Info Box") in the middle
#include "platform/engine/engine.hpp"

class AddCoins;
class KZ_MainMenuManager;

namespace content {

inline constexpr const char* kMainMenuName = "Main Menu";
// Opened by the Modify button; the garage builds its panels into it.
inline constexpr const char* kGaragePanelName = "Garage Panel";

// What the panel builders share: the canvas, its safe area they fill and the components their controls call.
struct MenuParts {
  engine::GameObject& canvas;  // with the manager and the menu's other components
  engine::GameObject& screen;  // the canvas's safe area, which every panel hangs from
  KZ_MainMenuManager& manager;
  AddCoins& shop;
};

void BuildMainMenu(engine::Scene& scene);

}  // namespace content
