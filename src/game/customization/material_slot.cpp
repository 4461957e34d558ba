/*
 * Finds a renderer's material by number, writing its colour through materials() and reading it
 * through sharedMaterials(), so that a read does not ask for the renderer's own copies.
 */
#include "game/customization/material_slot.hpp"

namespace customization {
namespace {

engine::Material* Slot(engine::MeshRenderer& renderer, int32_t index) {
  // The range is checked on the shared list, so a bad number is turned away before materials() is
  // called.
  if (index < 0 || static_cast<size_t>(index) >= renderer.sharedMaterials().size()) return nullptr;
  return renderer.materials()[static_cast<size_t>(index)].get();
}

}  // namespace

bool SetMaterialColor(engine::MeshRenderer& renderer, int32_t index, engine::Color color) {
  engine::Material* material = Slot(renderer, index);
  if (material) material->setColor(color);
  return material != nullptr;
}

std::optional<engine::Color> MaterialColor(const engine::MeshRenderer& renderer, int32_t index) {
  const auto& materials = renderer.sharedMaterials();
  // An empty slot gives nothing, just like a number out of range.
  if (index < 0 || static_cast<size_t>(index) >= materials.size() || !materials[static_cast<size_t>(index)])
    return std::nullopt;
  return materials[static_cast<size_t>(index)]->color();
}

}  // namespace customization
