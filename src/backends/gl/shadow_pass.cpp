/*
 * Draws shadows by squashing each casting mesh onto the ground plane beneath it and darkening what
 * it covers, with no shadow map. Gather finds the ground under the moving bodies and stores one
 * finished matrix per mesh; Draw replays that list for a camera, fading by distance, and adds the
 * scenery copies, which share a single level plane. Build comes first, then Gather before Draw,
 * which relies on its casters, distance and flattening matrix. The casters hold plain pointers to
 * cached meshes, which must stay alive until drawn.
 */
#include "backends/gl/shadow_pass.hpp"

#include <algorithm>

#include "backends/gl/blended_overlay.hpp"
#include "platform/engine/display/display_system.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/runtime.hpp"

namespace backends {
namespace {

using engine::Mat4;
using engine::Vec3;

constexpr float kShadowAlpha = 0.5f;
constexpr float kFadeShare = 0.2f;      // of the shadow distance, at its far end
constexpr float kGroundProbe = 6;       // m below the body's origin the ground is looked for
// Starting above the origin still finds the ground when the origin lies level with it or slightly
// under.
constexpr float kProbeStart = 1;        // m above it the look starts
// m above the ground found, so the patch lies over the road and its markings, which sit a little above
// the ground's collider.
constexpr float kLift = 0.1f;
// At this limit a shadow reaches about 1 / 0.15, or 6.7 m, for each metre of height.
constexpr float kLowestSun = 0.15f;     // sine of the sun's height below which shadows would stretch away

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Each copy's placement from its instance attributes (kFirstInstanceAttribute on), then flattened.
constexpr const char* kInstancedVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uFlatten;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uFlatten * aModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kFragmentSource = R"(#version 330 core
out vec4 fragColor;
uniform float uAlpha;
void main() { fragColor = vec4(0.0, 0.0, 0.0, uAlpha); }
)";

}  // namespace

// Builds dot * I - light * plane^T, which slides a point along the light until it meets the plane.
// With the plane y = 0 and light (1, 1, 0), dot is 1 and the point (0, 2, 0) lands on (-2, 0, 0).
Mat4 PlanarShadowMatrix(Vec3 normal, Vec3 point, Vec3 toLight) {
  const float plane[4] = {normal.x, normal.y, normal.z, -engine::Dot(normal, point)};
  // A w of 0 makes the light a direction, so the rays are parallel. The result's w is then dot,
  // and the perspective divide takes that scale out again.
  const float light[4] = {toLight.x, toLight.y, toLight.z, 0};
  const float dot = plane[0] * light[0] + plane[1] * light[1] + plane[2] * light[2];
  Mat4 m;
  // Mat4 is indexed column first, so the plane runs along c and the light along r; swapping them
  // would transpose the matrix.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) m.m[c][r] = (r == c ? dot : 0) - light[r] * plane[c];
  return m;
}

bool ShadowPass::Build(std::string& error) {
  if (!program_.Build("shadow", kVertexSource, kFragmentSource, error)) return false;
  viewProjection_ = program_.Uniform("uViewProjection");
  model_ = program_.Uniform("uModel");
  alpha_ = program_.Uniform("uAlpha");
  // Locations belong to one program, so uAlpha and uViewProjection are looked up again here even
  // though the fragment source is shared.
  if (!instanced_.Build("scenery shadow", kInstancedVertexSource, kFragmentSource, error)) return false;
  instancedViewProjection_ = instanced_.Uniform("uViewProjection");
  instancedFlatten_ = instanced_.Uniform("uFlatten");
  instancedAlpha_ = instanced_.Uniform("uAlpha");
  return true;
}

void ShadowPass::Gather(engine::Engine& engine, GpuMeshCache& meshes, Vec3 toSun) {
  casters_.clear();
  const engine::QualitySettings& quality = engine.Get<engine::DisplaySystem>().quality();
  distance_ = quality.shadowDistance();
  drawn_ = quality.shadowsDrawn();
  // The list is already empty and drawn_ is false, so Draw does nothing with shadows switched off.
  if (!drawn_) return;
  // A low sun still casts, as from a little higher, rather than a shadow reaching for the horizon.
  Vec3 light = toSun;
  light.y = std::max(light.y, kLowestSun);
  light = light.Normalized();
  // Scenery is not probed for ground: its copies all flatten onto the level plane at height kLift.
  flattenOnGround_ = PlanarShadowMatrix(Vec3::Up(), Vec3::Up() * kLift, light);
  engine::PhysicsWorld& physics = engine.Get<engine::PhysicsWorld>();
  for (engine::Rigidbody* body : engine.FindAll<engine::Rigidbody>()) {
    if (body->isKinematic() || !body->isActiveAndEnabled()) continue;
    const Vec3 origin = body->transform().position();
    std::optional<engine::RaycastHit> ground;
    // The ray can pass through the body's own colliders, so the first hit on something else counts
    // as the ground.
    for (const engine::RaycastHit& hit :
         physics.RaycastAll(origin + Vec3::Up() * kProbeStart, -Vec3::Up(), kProbeStart + kGroundProbe,
                            engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore))
      if (hit.rigidbody != body) {
        ground = hit;
        break;
      }
    // A body with no ground within kGroundProbe below its origin, such as one high in a jump,
    // casts nothing.
    if (!ground) continue;
    const Mat4 flatten = PlanarShadowMatrix(ground->normal, ground->point + ground->normal * kLift, light);
    for (engine::MeshRenderer* renderer : body->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!renderer->isActiveAndEnabled() || !renderer->castShadows()) continue;
      // The mesh goes to the world first and is flattened after. Every part stores the body's
      // origin, so a body's shadow fades as one.
      if (const GpuMesh* mesh = meshes.Find(renderer->shape()))
        casters_.push_back({mesh, flatten * renderer->transform().localToWorldMatrix(), origin});
    }
  }
}

void ShadowPass::Draw(const Mat4& viewProjection, Vec3 eye, const std::vector<InstanceBatches::Batch>& scenery) {
  if (!drawn_ || distance_ <= 0) return;
  const bool sceneryCasts = std::any_of(scenery.begin(), scenery.end(),
                                        [](const InstanceBatches::Batch& b) { return b.shadowCount > 0; });
  if (casters_.empty() && !sceneryCasts) return;
  // Each Draw marks pixels with its own number, which saves clearing the stencil every time. Eight
  // bits end at 255, so then it is cleared and counting restarts at 1, as 0 is the cleared value.
  if (++stencilValue_ > 255) {
    gl_.Clear(GL_STENCIL_BUFFER_BIT);
    stencilValue_ = 1;
  }
  program_.Use();
  gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection.m[0][0]);
  // Both faces: flattening turns some triangles round.
  const BlendedOverlay overlay(gl_, BlendedOverlay::Depth::OnSurface);
  gl_.Enable(GL_STENCIL_TEST);
  // A pixel passes only until it holds this Draw's value, and the value is written only where the
  // depth test passes too, so hidden fragments do not claim a pixel.
  gl_.StencilFunc(GL_NOTEQUAL, stencilValue_, 0xFF);
  gl_.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  const float fadeFrom = distance_ * (1 - kFadeShare);
  for (const Caster& c : casters_) {
    const float away = engine::Distance(c.position, eye);
    if (away >= distance_) continue;
    // With a distance of 50 m the shadow is full up to 40 m; at 45 m fade is 0.5 and the alpha
    // 0.25.
    const float fade = away <= fadeFrom ? 1 : (distance_ - away) / (distance_ - fadeFrom);
    gl_.Uniform1f(alpha_, kShadowAlpha * fade);
    gl_.UniformMatrix4fv(model_, 1, GL_FALSE, &c.shadowModel.m[0][0]);
    gl_.BindVertexArray(c.mesh->vertexArray);
    gl_.DrawElements(GL_TRIANGLES, c.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  if (sceneryCasts) DrawScenery(viewProjection, scenery);
  gl_.Disable(GL_STENCIL_TEST);
}

// Under the same stencil value as the moving bodies' shadows, so each pixel darkens once in all.
void ShadowPass::DrawScenery(const Mat4& viewProjection, const std::vector<InstanceBatches::Batch>& scenery) {
  instanced_.Use();
  gl_.UniformMatrix4fv(instancedViewProjection_, 1, GL_FALSE, &viewProjection.m[0][0]);
  gl_.UniformMatrix4fv(instancedFlatten_, 1, GL_FALSE, &flattenOnGround_.m[0][0]);
  gl_.Uniform1f(instancedAlpha_, kShadowAlpha);
  for (const InstanceBatches::Batch& b : scenery) {
    if (b.shadowCount == 0) continue;
    gl_.BindVertexArray(b.vertexArray);
    // Cull puts the copies within the shadows' reach first in the buffer, so drawing the first
    // shadowCount picks just those. It must have run for this same camera.
    gl_.DrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, b.shadowCount);
  }
}

}  // namespace backends
