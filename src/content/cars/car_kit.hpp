#pragma once
// What a player car can be modified with, hung under its root as the modification applier expects:
// the upgrade manager ("Upgrades", with the car's maxima), the nitro ("Nitro", fitted), the paint manager ("Paint",
// painting the body, the roof and any haunches), the wheel manager ("Wheels"), the decal manager ("Decals", four slots
// FrontDecal, BackDecal, LeftDecal, RightDecal over the designs of decal_designs.hpp), and the spoilers ("Spoilers":
// Lip, Wing, Ducktail), neon underglows ("Neons": red, green, blue, yellow, orange, white, each lighting the ground
// under the car), sirens ("Sirens": a roof light bar and grille strobes, flashing) and bumpers ("Bumpers": Stock,
// Sport, Bull Bar). All parts start hidden; the applier shows what the car's keys store.
#include "content/cars/car_design.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// `root` is a car already dressed by DressCar.
void AddCarKit(engine::GameObject& root, const CarDesign& design);

}  // namespace content
