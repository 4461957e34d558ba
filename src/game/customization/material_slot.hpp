#pragma once
// A renderer's material by number, as the paint and the paintable parts address it. Painting works
// on the renderer's own copy, so repainting one car never repaints another that shares the look.
#include <cstdint>
#include <optional>

#include "platform/engine/engine.hpp"

namespace customization {

// False when the renderer has no material with that number.
bool SetMaterialColor(engine::MeshRenderer& renderer, int32_t index, engine::Color color);
// Nothing when the renderer has no material with that number.
std::optional<engine::Color> MaterialColor(const engine::MeshRenderer& renderer, int32_t index);

}  // namespace customization
