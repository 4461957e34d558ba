#pragma once
// The body-kit parts, one component on each part object. Spoilers and bumpers can wear the body
// paint; neons and sirens only mark their objects (their looks and lights are the object's own).
#include "game/customization/paintable_part.hpp"

class KZ_VehicleUpgrade_Spoiler final : public customization::PaintablePart {};
class KZ_VehicleUpgrade_Bumper final : public customization::PaintablePart {};
class KZ_VehicleUpgrade_Neon final : public engine::Component {};
class KZ_VehicleUpgrade_Siren final : public engine::Component {};
