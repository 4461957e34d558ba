#pragma once
// The garage inside the main menu's "Garage Panel", opened by the showroom's Modify button for an
// owned car. Objects keep these names, so scripts can find the controls by name or path:
//
//   Garage Controller              KZ_ModHandler (beside the panel, so it is there while it is closed)
//   Garage Panel
//     Class Buttons                Paint Button, Wheels Button, Customization Button, Upgrades
//                                  Button, Decals Button, Neons Button, Spoilers Button, Sirens
//                                  Button, Bumpers Button: each opens its panel and turns green
//     Garage Back Button           back to the showroom
//     Paint Panel                  one "<Colour> Paint" per shop paint (price on "Price Tag/Price");
//                                  Colour Picker with Hue Bar, SV Box, Custom Swatch and Apply
//                                  Custom Paint Button (the free paint)
//     Wheels Panel                 one "<Name> Wheel" per catalogue wheel
//     Customization Panel          Auto Rotate Toggle, Orbit Slider, Height Slider (the camera)
//     Upgrades Panel               Engine, Handling and Brake Upgrade, each with its "... Level"
//     Decals Panel                 Front, Back, Left, Right Slot Button; "No Decal", "Stripes Decal"...
//     Neons Panel                  "No Neon", "Red Neon", "Green Neon", "Blue Neon", "Yellow Neon",
//                                  "Orange Neon", "White Neon"
//     Spoilers Panel               "No Spoiler", "Spoiler 1"...
//     Sirens Panel                 "No Siren", "Siren 1"...
//     Bumpers Panel                "Bumper 1" (the stock one)..., "No Bumper"
// A part item fits when pressed once owned; until then its "<item> Buy Button" covers it and buys
// it ("Blue Neon Buy Button"). The item the shown car wears shows its "Fitted Mark" ("FITTED"),
// in every panel of items.
#include "content/menu/main_menu.hpp"

namespace content {

// Fills `panel` (the menu's Garage Panel) with the garage.
void BuildGarage(MenuParts& menu, engine::GameObject& panel);

// Closes the garage built under `screen` (the menu's safe area), its class panels with it; every menu
// panel that opens does this first, so the garage never stays drawn over another panel.
void CloseGarage(engine::GameObject& screen);

}  // namespace content
