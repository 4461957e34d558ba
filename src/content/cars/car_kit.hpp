#pragma once
// What a player car can be modified with, hung under its root as the modification applier expects:
// the upgrade manager ("Upgrades", with the car's maxima), the nitro ("Nitro", fitted), the paint manager ("Paint",
// painting the body with its roof and any haunches), the wheel manager ("Wheels"), the decal manager ("Decals", four slots
// FrontDecal, BackDecal, LeftDecal, RightDecal over the designs of decal_designs.hpp), neon underglows ("Neons": one
// per neon colour key, each lighting the ground under the car), and the spoilers ("Spoilers"), sirens ("Sirens",
// flashing) and bumpers ("Bumpers") of the body-kit lists below. All parts start hidden; the applier shows what
// the car's keys store.
#include <array>
#include <string_view>
#include <vector>

#include "content/cars/car_design.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// The body-kit kinds the kit builds from one list of parts each; the garage's shop sells every part on
// these lists, so a part added to a list is built on every car and sold.
enum class BodyKitKind { Spoiler, Siren, Bumper };
inline constexpr std::array<BodyKitKind, 3> kBodyKitKinds{BodyKitKind::Spoiler, BodyKitKind::Siren,
                                                          BodyKitKind::Bumper};

// The names of the parts of `kind` on every car's kit, in the order of their part numbers (the order
// of the kind's holder's children).
std::vector<std::string_view> BodyKitParts(BodyKitKind kind);

// `root` is a car already dressed by DressCar.
void AddCarKit(engine::GameObject& root, const CarDesign& design);

}  // namespace content
