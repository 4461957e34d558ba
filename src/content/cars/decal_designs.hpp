#pragma once
// The decal designs every car's decal manager offers, in design-number order, drawn in code: each a
// small image with transparent surroundings under "Decals/<name>", made the first time a renderer
// draws it (never in a headless run).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace content {

struct DecalDesign {
  std::string name;        // "Stripes": the texture's and the garage item's object name
  std::string captionKey;  // the garage's words for it
};
// Stripes, Flames, Number, Stars, Checker, Chevrons, Lightning.
const std::vector<DecalDesign>& DecalDesigns();
void RegisterDecalTextures(engine::Resources& resources);

// One material per design, in design order, each showing its texture; and the empty slot's
// material, which shows nothing.
std::vector<std::shared_ptr<engine::Material>> DecalMaterials();
std::shared_ptr<engine::Material> EmptyDecalMaterial();

}  // namespace content
