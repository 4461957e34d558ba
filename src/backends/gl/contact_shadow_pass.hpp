#pragma once
// Contact shadows: renderers whose material is of engine::kContactShadowShader (the patch under a
// car) are drawn as a soft dark patch over the opaque scene rather than as lit meshes. The patch is a
// rounded rectangle across the mesh's local x and y from -0.5 to 0.5 as the renderer's scale sizes
// it, solid inside and fading to clear over its outer kContactShadowRim metres, in the material
// colour's alpha times the renderer's opacity. They are drawn whatever the quality settings say of
// shadows: a patch costs a quad.
#include <string>
#include <vector>

#include "backends/gl/gpu_mesh_cache.hpp"
#include "backends/gl/shader_program.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace backends {

inline constexpr float kContactShadowRim = 0.5f;  // m

class ContactShadowPass {
 public:
  explicit ContactShadowPass(const GlApi& gl) : gl_(gl), program_(gl) {}

  bool Build(std::string& error);
  // Before a frame's renderers are gathered.
  void Clear() { patches_.clear(); }
  // True when `renderer` (drawn with `material`) is a contact shadow: it is kept for Draw and the
  // lit meshes leave it out.
  bool Take(const engine::MeshRenderer& renderer, const engine::Material* material, GpuMeshCache& meshes);
  // Over the opaque scene a camera has drawn.
  void Draw(const engine::Mat4& viewProjection);

 private:
  struct Patch {
    const GpuMesh* mesh;
    engine::Mat4 model;
    engine::Vec3 halfSize;  // m
    float alpha;
  };

  const GlApi& gl_;
  ShaderProgram program_;
  GLint viewProjection_ = -1, model_ = -1, alpha_ = -1, halfSize_ = -1;
  std::vector<Patch> patches_;
};

}  // namespace backends
