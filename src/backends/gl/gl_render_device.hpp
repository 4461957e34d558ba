#pragma once
// Draws the scene with OpenGL 3.3: each enabled camera in order of depth clears as its flags say
// (the procedural sky, a colour, depth only or nothing), then draws every active mesh renderer in
// its first material's colour ("_Color", plus "_EmissionColor" when set), opaque ones first and
// see-through ones after, farthest first. The sky is drawn between the two, only on the pixels the
// opaque meshes left, so that it costs nothing behind them. Textures are pictures laid once (decals)
// or surfaces repeating along the mesh's texture coordinates (texture.hpp). Scenery (mesh_instances.hpp)
// is drawn kind by kind, each in one instanced draw, after the opaque meshes. Moving bodies cast their shadows on the
// ground (shadow_pass.hpp) when the quality settings draw shadows, cars' contact shadows lie under
// them (contact_shadow_pass.hpp), and multisampling follows the
// quality settings' anti-aliasing where the window has it. Fog follows the render settings; the
// camera's far plane clips. Surface marks (skid marks) lie on the opaque scene, under the shadows;
// particles (smoke) are drawn last, over the see-through meshes.
#include <memory>
#include <string>
#include <vector>

#include "backends/gl/contact_shadow_pass.hpp"
#include "backends/gl/effect_batch.hpp"
#include "backends/gl/gpu_mesh_cache.hpp"
#include "backends/gl/instance_batches.hpp"
#include "backends/gl/lit_shader.hpp"
#include "backends/gl/particle_pass.hpp"
#include "backends/gl/shadow_pass.hpp"
#include "backends/gl/sky_shader.hpp"
#include "backends/gl/surface_mark_pass.hpp"
#include "backends/gl/texture_cache.hpp"
#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/render/render_device.hpp"

namespace engine {
class Camera;
}

namespace backends {

struct SceneLights;

class GlRenderDevice final : public engine::RenderDevice {
 public:
  // nullptr with `error` set when the shader does not build on this driver.
  static std::unique_ptr<GlRenderDevice> Create(std::shared_ptr<SdlSession> session, std::string& error);
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  void Present(engine::Engine& engine, const engine::RenderSettings& settings) override;
  bool drawsEffects() const override { return true; }
  bool drawsScenery() const override { return true; }

 private:
  struct Draw;
  TexturedSurface Surface(engine::Engine& engine, const engine::Material* material,
                          const engine::MeshRenderer::Shape& shape);
  explicit GlRenderDevice(std::shared_ptr<SdlSession> session);

  void SetSceneUniforms(const engine::RenderSettings& settings, const SceneLights& lights);
  void DrawCamera(const engine::Camera& camera, const SceneLights& lights, std::vector<Draw>& draws);
  void DrawSky(const engine::Camera& camera);
  void DrawMeshes(const std::vector<Draw>& draws, bool seeThrough);
  // Leaves the lit program's variant for `cameraLights` in use.
  void DrawInstances(size_t cameraLights);
  // Sets the lit program's texture uniforms (and binds the texture) for `surface`.
  void BindSurface(const TexturedSurface& surface);

  std::shared_ptr<SdlSession> session_;
  const GlApi& gl_;
  LitShader shader_;
  SkyShader sky_;
  ShadowPass shadows_;
  ContactShadowPass contactShadows_;
  GpuMeshCache meshes_;
  TextureCache textures_;
  InstanceBatches instances_;
  EffectShader effects_;
  SurfaceMarkPass marks_;
  ParticlePass particles_;
};

}  // namespace backends
