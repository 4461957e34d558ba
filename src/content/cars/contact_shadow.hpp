#pragma once
// The soft dark patch under every car, kept flat under it and turned with it by KZ_VehicleShadow,
// and drawn by the renderer backend as a contact shadow (engine::kContactShadowShader).
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

void AddContactShadow(engine::GameObject& root, const vehicle::CarSpec& chassis);

}  // namespace content
