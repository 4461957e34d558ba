#include "backends/gl/gl_render_device.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "backends/gl/scene_lights.hpp"
#include "backends/gl/sky_parameters.hpp"
#include "platform/engine/display/display_system.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/runtime.hpp"

namespace backends {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

constexpr Color kUnpaintedColor{0.8f, 0.8f, 0.8f, 1};

// Goes to the shader's fogMode uniform, so these numbers and the shader's must change together; 0
// means no fog.
int FogModeNumber(const engine::RenderSettings& settings) {
  if (!settings.fog) return 0;
  switch (settings.fogMode) {
    case engine::FogMode::Linear:
      return 1;
    case engine::FogMode::Exponential:
      return 2;
    case engine::FogMode::ExponentialSquared:
      return 3;
  }
  return 0;
}

// The inverse transpose of the upper 3x3, which carries normals through any scale.
std::array<float, 9> NormalMatrix(const Mat4& model) {
  const Mat4 inverse = model.InverseAffine();
  std::array<float, 9> out{};
  // Matrices are stored column by column, so reading m[r][c] into column c, row r does the
  // transposing. A model scaled by 2 along x gets 0.5 there.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[static_cast<size_t>(c * 3 + r)] = inverse.m[r][c];
  return out;
}

// A mirrored model turns its triangles' winding round.
bool Mirrors(const Mat4& m) {
  // The three columns are the model's axes, and their triple product is negative when an odd
  // number of them is flipped. Scale (-1, 1, 1) gives x cross y = (0, 0, -1), and its dot with z
  // is -1: mirrored.
  const Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]};
  const Vec3 z{m.m[2][0], m.m[2][1], m.m[2][2]};
  return engine::Dot(engine::Cross(x, y), z) < 0;
}

}  // namespace

struct GlRenderDevice::Draw {
  const GpuMesh* mesh;
  Mat4 model;
  std::array<float, 9> normalMatrix;
  Color color;
  Vec3 emission;
  bool mirrored;
  TexturedSurface surface;
  float viewDistance;  // set per camera, for see-through ordering
  // A picture (a decal) blends over what lies behind it; a surface texture draws opaque.
  bool seeThrough() const { return color.a < 0.999f || surface.mode == TextureMode::Picture; }
};

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(std::shared_ptr<SdlSession> session,
                                                       std::string& error) {
  std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(std::move(session)));
  if (!device->shader_.Build(error) || !device->sky_.Build(error) || !device->shadows_.Build(error) ||
      !device->contactShadows_.Build(error) || !device->effects_.Build(error))
    return nullptr;
  return device;
}

// A surface texture repeats along any shape's texture coordinates; a picture is laid once across a
// primitive's local x and z extent, and meshes show none.
TexturedSurface GlRenderDevice::Surface(engine::Engine& engine, const engine::Material* material,
                                        const engine::MeshRenderer::Shape& shape) {
  if (!material) return {};
  const GpuTexture texture = textures_.Find(engine, material->mainTexture());
  if (texture.id == 0) return {};
  if (texture.tileMetres > 0) return {TextureMode::Surface, texture.id, engine::Vec2{1, 1} * (1 / texture.tileMetres)};
  const auto* primitive = std::get_if<engine::Primitive>(&shape);
  if (!primitive || primitive->size.x <= 0 || primitive->size.z <= 0) return {};
  return {TextureMode::Picture, texture.id, {1 / primitive->size.x, 1 / primitive->size.z}};
}

GlRenderDevice::GlRenderDevice(std::shared_ptr<SdlSession> session)
    : session_(std::move(session)), gl_(session_->gl()), shader_(gl_), sky_(gl_), shadows_(gl_), contactShadows_(gl_),
      meshes_(gl_), textures_(gl_), instances_(gl_), effects_(gl_), marks_(gl_, effects_), particles_(gl_, effects_) {}

GlRenderDevice::~GlRenderDevice() = default;

void GlRenderDevice::Present(engine::Engine& engine, const engine::RenderSettings& settings) {
  const PixelSize size = session_->pixelSize();
  gl_.Viewport(0, 0, size.width, size.height);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_SCISSOR_TEST);
  if (engine.Get<engine::DisplaySystem>().quality().antiAliasing() > 0)
    gl_.Enable(GL_MULTISAMPLE);
  else
    gl_.Disable(GL_MULTISAMPLE);

  std::vector<engine::Camera*> cameras = engine.FindAll<engine::Camera>();
  std::erase_if(cameras, [](const engine::Camera* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth() < b->depth(); });
  if (cameras.empty()) {
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  session_->NoteDrawing();

  std::vector<Draw> draws;
  contactShadows_.Clear();
  for (engine::MeshRenderer* renderer : engine.FindAll<engine::MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled() || renderer->opacity() <= 0) continue;
    const engine::Material* material = renderer->sharedMaterial().get();
    if (contactShadows_.Take(*renderer, material, meshes_)) continue;
    const GpuMesh* mesh = meshes_.Find(renderer->shape());
    if (!mesh) continue;
    const Color emission = material ? material->GetColor(engine::kEmissionColorProperty) : Color::Black();
    Color color = material ? material->color() : kUnpaintedColor;
    if (material && material->shaderName() == engine::kOpaqueShader) color.a = 1;
    color.a *= renderer->opacity();
    const TexturedSurface surface = Surface(engine, material, renderer->shape());
    // Fully clear and untextured (an empty decal slot): nothing to draw.
    if (color.a <= 0 && surface.mode == TextureMode::None) continue;
    const Mat4 model = renderer->transform().localToWorldMatrix();
    draws.push_back({mesh, model, NormalMatrix(model), color, Vec3{emission.r, emission.g, emission.b},
                     Mirrors(model), surface, 0});
  }
  instances_.Gather(engine, meshes_, [this, &engine](const engine::Material* material,
                                                     const engine::MeshRenderer::Shape& shape) {
    return Surface(engine, material, shape);
  });

  const SceneLights lights = GatherLights(engine, settings);
  sky_.SetSky(SkyFor(settings, lights.sun));
  shadows_.Gather(engine, meshes_, lights.sun ? -lights.sun->transform().forward() : Vec3::Up());
  marks_.Gather(engine);
  particles_.Gather(engine, settings, lights.sun);
  // Every variant of the lit program takes the frame's scene uniforms; each camera uses the one
  // made for its number of lights, and the scenery the instanced one.
  for (size_t variant = 0; variant <= kMaxLocalLights + 1; ++variant) {
    if (variant <= kMaxLocalLights)
      shader_.Use(variant);
    else
      shader_.UseInstanced();
    gl_.Uniform1i(shader_.at().mainTex, 0);
    SetSceneUniforms(settings, lights);
  }
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LESS);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  for (const engine::Camera* camera : cameras) DrawCamera(*camera, lights, draws);
  gl_.BindVertexArray(0);
  gl_.FrontFace(GL_CCW);
  meshes_.DropUnused();
}

// Needs shader_ in use. A program keeps its uniforms while others are bound, so setting these once
// a frame serves all cameras.
void GlRenderDevice::SetSceneUniforms(const engine::RenderSettings& settings, const SceneLights& lights) {
  const LitShader::Locations& at = shader_.at();
  const Color ambient = settings.ambientLight;
  gl_.Uniform3f(at.ambient, ambient.r, ambient.g, ambient.b);
  // Without a sun the colour is black and the direction merely a valid one.
  const Vec3 toSun = lights.sun ? -lights.sun->transform().forward() : Vec3::Up();
  const Color sun = lights.sun ? lights.sun->color() * lights.sun->intensity() : Color::Black();
  gl_.Uniform3f(at.sunDirection, toSun.x, toSun.y, toSun.z);
  gl_.Uniform3f(at.sunColor, sun.r, sun.g, sun.b);
  gl_.Uniform1i(at.fogMode, FogModeNumber(settings));
  gl_.Uniform3f(at.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
  gl_.Uniform3f(at.fogParameters, settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance);
}

void GlRenderDevice::DrawCamera(const engine::Camera& camera, const SceneLights& lights,
                                std::vector<Draw>& draws) {
  const Color background = camera.backgroundColor();
  switch (camera.clearFlags()) {
    case engine::CameraClear::Skybox:  // the sky is drawn after the opaque meshes
      gl_.Clear(GL_DEPTH_BUFFER_BIT);
      break;
    case engine::CameraClear::SolidColor:
      gl_.ClearColor(background.r, background.g, background.b, background.a);
      gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case engine::CameraClear::DepthOnly:
      gl_.Clear(GL_DEPTH_BUFFER_BIT);
      break;
    case engine::CameraClear::Nothing:
      break;
  }

  const Vec3 eye = camera.transform().position();
  const std::vector<LocalLight> local = NearestLights(lights.local, eye);
  const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  std::vector<float> positions, colors, directions;
  for (const LocalLight& l : local) {
    positions.insert(positions.end(), {l.position.x, l.position.y, l.position.z, l.range});
    colors.insert(colors.end(), {l.color.r, l.color.g, l.color.b, l.spot ? 1.0f : 0.0f});
    directions.insert(directions.end(), {l.direction.x, l.direction.y, l.direction.z, l.cosHalfAngle});
  }
  const auto count = static_cast<GLsizei>(local.size());
  // The scenery's instanced variant, without local lights, sees the same camera.
  shader_.UseInstanced();
  gl_.Uniform3f(shader_.at().eye, eye.x, eye.y, eye.z);
  gl_.UniformMatrix4fv(shader_.at().viewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
  shader_.Use(local.size());
  const LitShader::Locations& at = shader_.at();
  gl_.Uniform3f(at.eye, eye.x, eye.y, eye.z);
  gl_.UniformMatrix4fv(at.viewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
  if (count > 0) {
    gl_.Uniform4fv(at.lightPosition, count, positions.data());
    gl_.Uniform4fv(at.lightColor, count, colors.data());
    gl_.Uniform4fv(at.lightDirection, count, directions.data());
  }

  for (Draw& d : draws)
    d.viewDistance = engine::Distance(Vec3{d.model.m[3][0], d.model.m[3][1], d.model.m[3][2]}, eye);
  std::stable_sort(draws.begin(), draws.end(),
                   [](const Draw& a, const Draw& b) { return a.viewDistance > b.viewDistance; });
  DrawMeshes(draws, false);
  instances_.Cull(viewProjection, eye, shadows_.reach());
  DrawInstances(local.size());
  marks_.Draw(viewProjection);
  shadows_.Draw(viewProjection, eye, instances_.batches());
  contactShadows_.Draw(viewProjection);
  shader_.Use();
  if (camera.clearFlags() == engine::CameraClear::Skybox) {
    DrawSky(camera);
    shader_.Use();
  }
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.DepthMask(GL_FALSE);
  DrawMeshes(draws, true);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  particles_.Draw(viewProjection, eye, camera.transform().right(), camera.transform().up());
  shader_.Use();
}

// Only where no opaque mesh has drawn: the sky lies on the far plane, which the cleared depth holds.
void GlRenderDevice::DrawSky(const engine::Camera& camera) {
  // Half the view's height at distance 1: a 90 degree field of view gives tan 45 = 1, and the
  // aspect ratio widens that to the half width.
  const float halfHeight = std::tan(camera.fieldOfView() * 0.5f * engine::kDegToRad);
  // With GL_LESS the sky's depth would equal the cleared depth and fail everywhere.
  gl_.DepthFunc(GL_LEQUAL);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  // The two scaled axes and the forward vector span the view: forward plus or minus each of them
  // points at a corner.
  sky_.Draw(camera.transform().right() * (halfHeight * camera.aspect()), camera.transform().up() * halfHeight,
            camera.transform().forward());
  gl_.Enable(GL_CULL_FACE);
  gl_.DepthMask(GL_TRUE);
  gl_.DepthFunc(GL_LESS);
}

void GlRenderDevice::BindSurface(const TexturedSurface& surface) {
  const LitShader::Locations& at = shader_.at();
  gl_.Uniform1i(at.textured, static_cast<GLint>(surface.mode));
  if (surface.mode == TextureMode::None) return;
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, surface.texture);
  gl_.Uniform2f(at.textureScale, surface.scale.x, surface.scale.y);
}

// Each kind of scenery in one draw after the opaque meshes (which hide much of it behind the walls).
// It stands beyond the walls, mostly out of the street lights' reach, so the sun and the sky light it
// alone: a software rasteriser would pay for every light on every pixel of every tower.
void GlRenderDevice::DrawInstances(size_t cameraLights) {
  if (instances_.batches().empty()) return;
  shader_.UseInstanced();
  const LitShader::Locations& at = shader_.at();
  gl_.FrontFace(GL_CW);
  for (const InstanceBatches::Batch& b : instances_.batches()) {
    if (b.count == 0) continue;
    gl_.Uniform4f(at.color, b.color.r, b.color.g, b.color.b, b.color.a);
    gl_.Uniform3f(at.emission, b.emission.x, b.emission.y, b.emission.z);
    BindSurface(b.surface);
    gl_.BindVertexArray(b.vertexArray);
    gl_.DrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
  }
  shader_.Use(cameraLights);
}

void GlRenderDevice::DrawMeshes(const std::vector<Draw>& draws, bool seeThrough) {
  const LitShader::Locations& at = shader_.at();
  // Opaque draws run nearest first so that depth testing skips hidden pixels; see-through ones
  // farthest first so that they blend over what lies behind.
  auto draw = [&](const Draw& d) {
    if (d.seeThrough() != seeThrough) return;
    gl_.UniformMatrix4fv(at.model, 1, GL_FALSE, &d.model.m[0][0]);
    gl_.UniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, d.normalMatrix.data());
    gl_.Uniform4f(at.color, d.color.r, d.color.g, d.color.b, d.color.a);
    gl_.Uniform3f(at.emission, d.emission.x, d.emission.y, d.emission.z);
    BindSurface(d.surface);
    // The engine's triangles run clockwise seen from the front.
    gl_.FrontFace(d.mirrored ? GL_CCW : GL_CW);
    gl_.BindVertexArray(d.mesh->vertexArray);
    gl_.DrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  };
  if (seeThrough)
    std::for_each(draws.begin(), draws.end(), draw);
  else
    std::for_each(draws.rbegin(), draws.rend(), draw);
}

}  // namespace backends
