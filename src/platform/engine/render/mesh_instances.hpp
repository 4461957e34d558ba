#pragma once
// Many copies of one shape in one material, drawn at once (the trees, posts and cranes beside a track):
// each copy is placed, turned about y, scaled and tinted on its own, in the object's frame. A device
// that draws them (RenderDevice::drawsScenery) draws each component in one go, of its copies those in
// the camera's view and within its draw distance; the null device draws nothing, so a headless run
// makes none (content asks the device first).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace engine {

struct MeshInstance {
  Vec3 position;
  float yawDegrees = 0;
  Vec3 scale = Vec3::One();
  Color tint = Color::White();  // times the material's colour
};

class MeshInstances final : public Component {
 public:
  MeshInstances(MeshRenderer::Shape shape, std::shared_ptr<Material> material, std::vector<MeshInstance> instances)
      : shape_(std::move(shape)), material_(std::move(material)), instances_(std::move(instances)),
        version_(NextVersion()) {}

  const MeshRenderer::Shape& shape() const { return shape_; }
  const std::shared_ptr<Material>& material() const { return material_; }
  const std::vector<MeshInstance>& instances() const { return instances_; }
  void setInstances(std::vector<MeshInstance> instances) {
    instances_ = std::move(instances);
    version_ = NextVersion();
  }
  // Changes whenever the instances do, so a device re-sends them only then; no two components'
  // versions are ever the same, even where a new one takes a gone one's place in memory.
  uint64_t version() const { return version_; }

  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool cast) { castShadows_ = cast; }
  // Metres from the camera beyond which a copy is not drawn (small things far off cover no pixel);
  // 0: as far as the camera sees.
  float drawDistance() const { return drawDistance_; }
  void setDrawDistance(float metres) { drawDistance_ = metres > 0 ? metres : 0; }

  // Where `instance` stands in the world.
  Mat4 WorldMatrix(const MeshInstance& instance) const;

 private:
  static uint64_t NextVersion();

  MeshRenderer::Shape shape_;
  std::shared_ptr<Material> material_;
  std::vector<MeshInstance> instances_;
  uint64_t version_;
  bool castShadows_ = true;
  float drawDistance_ = 0;
};

}  // namespace engine
