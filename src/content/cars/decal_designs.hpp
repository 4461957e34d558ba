#pragma once
// The decal designs every car's decal manager offers, in design-number order, drawn in code: each a
// small image with transparent surroundings under "Decals/<name>", made the first time a renderer
// draws it (never in a headless run).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace content {

// Stripes, Flames, Number, Stars, Checker, Chevrons, Lightning.
const std::vector<std::string>& DecalDesignNames();
void RegisterDecalTextures(engine::Resources& resources);

// One material per design, in design order, each showing its texture; and the empty slot's
// material, which shows nothing.
std::vector<std::shared_ptr<engine::Material>> DecalMaterials();
std::shared_ptr<engine::Material> EmptyDecalMaterial();

}  // namespace content
