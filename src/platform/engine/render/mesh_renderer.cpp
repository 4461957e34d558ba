/*
 * Manages a renderer's material slots and the switch from shared materials to private copies.
 * ownCopy_ runs parallel to materials_ and must keep the same length; the shared setters clear the
 * flags of the slots they replace, and material() and materials() copy the slots not yet flagged.
 */
#include "platform/engine/render/mesh_renderer.hpp"

namespace engine {

MeshRenderer::MeshRenderer(Shape shape, std::shared_ptr<Material> material) : shape_(std::move(shape)) {
  if (material) setSharedMaterial(std::move(material));
}

std::shared_ptr<const Mesh> MeshRenderer::mesh() const {
  const auto* mesh = std::get_if<std::shared_ptr<const Mesh>>(&shape_);
  return mesh ? *mesh : nullptr;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownCopy_.push_back(false);
  } else {
    materials_.front() = std::move(material);
    ownCopy_.front() = false;
  }
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownCopy_.assign(materials_.size(), false);
}

const std::shared_ptr<Material>& MeshRenderer::material() {
  // An empty list gains one null slot, which MakeOwnCopies fills with a default material, so
  // front() is valid.
  if (materials_.empty()) setSharedMaterial(nullptr);
  MakeOwnCopies();
  return materials_.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  MakeOwnCopies();
  return materials_;
}

void MeshRenderer::MakeOwnCopies() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    // Slots already copied are skipped, so repeated calls keep earlier edits.
    if (ownCopy_[i]) continue;
    materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                  : std::make_shared<Material>("Default-Material");
    ownCopy_[i] = true;
  }
}

}  // namespace engine
