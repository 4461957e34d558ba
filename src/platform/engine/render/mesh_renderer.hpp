#pragma once
// Draws a mesh or a primitive with one material per sub-mesh.
//
// Shared materials are assets other renderers may use too. material() / materials() give this
// renderer its own copies the first time they are asked for (and from then on draw with them),
// so repainting one car never repaints another.
#include <memory>
#include <variant>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"

namespace engine {

class MeshRenderer : public Component {
 public:
  using Shape = std::variant<std::shared_ptr<const Mesh>, Primitive>;

  explicit MeshRenderer(Shape shape = Primitive{}, std::shared_ptr<Material> material = nullptr);

  const Shape& shape() const { return shape_; }
  void setShape(Shape shape) { shape_ = std::move(shape); }
  // The mesh asset, or nullptr when the shape is a primitive.
  std::shared_ptr<const Mesh> mesh() const;

  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool cast) { castShadows_ = cast; }
  bool receiveShadows() const { return receiveShadows_; }
  void setReceiveShadows(bool receive) { receiveShadows_ = receive; }
  // The share of its materials' own opacity this renderer draws with (0 draws nothing): fades an
  // object without touching the materials, which others may share or compare.
  float opacity() const { return opacity_; }
  void setOpacity(float opacity) { opacity_ = opacity < 0 ? 0 : opacity > 1 ? 1 : opacity; }

  // The first material slot, or nullptr when there is none.
  std::shared_ptr<Material> sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // This renderer's own copy of the first material (a plain default one if it had none).
  const std::shared_ptr<Material>& material();
  const std::vector<std::shared_ptr<Material>>& materials();

 private:
  void MakeOwnCopies();

  Shape shape_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownCopy_;  // per slot: the material is this renderer's copy
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  float opacity_ = 1;
};

}  // namespace engine
