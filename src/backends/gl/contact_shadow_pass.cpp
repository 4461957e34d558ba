/*
 * Sorts contact shadow renderers out of a frame's meshes and draws them as blended dark patches.
 * The shader program must be built first; then each frame clears the list, offers every renderer
 * to Take, and calls Draw, which leaves the list intact so that another camera can draw it again.
 * Patches point at meshes owned by the cache, so those must outlive the drawing.
 */
#include "backends/gl/contact_shadow_pass.hpp"

#include <algorithm>
#include <string>

#include "backends/gl/blended_overlay.hpp"

namespace backends {
namespace {

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
  vLocal = aPosition.xy;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Solid inside, falling off smoothly over the outer kRim metres to clear at the patch's edge, the
// corners rounded by the same rim.
constexpr const char* kFragmentSource = R"(
in vec2 vLocal;
out vec4 fragColor;
uniform vec2 uHalfSize;  // metres from the middle to the edges
uniform float uAlpha;
void main() {
  vec2 into = max(abs(vLocal) * 2.0 * uHalfSize - (uHalfSize - vec2(kRim)), 0.0) / kRim;
  fragColor = vec4(0.0, 0.0, 0.0, uAlpha * (1.0 - smoothstep(0.0, 1.0, length(into))));
}
)";

}  // namespace

bool ContactShadowPass::Build(std::string& error) {
  // The rim is written into the shader's text, so the fade and the clamp in Draw use the same
  // number. The version line has to stay first.
  const std::string fragment =
      "#version 330 core\nconst float kRim = " + std::to_string(kContactShadowRim) + ";" + kFragmentSource;
  if (!program_.Build("contact shadow", kVertexSource, fragment.c_str(), error)) return false;
  viewProjection_ = program_.Uniform("uViewProjection");
  model_ = program_.Uniform("uModel");
  alpha_ = program_.Uniform("uAlpha");
  halfSize_ = program_.Uniform("uHalfSize");
  return true;
}

bool ContactShadowPass::Take(const engine::MeshRenderer& renderer, const engine::Material* material,
                             GpuMeshCache& meshes) {
  // Past this check the answer is true even when nothing is queued, so a patch that is fully clear
  // or has no mesh is not drawn as a lit mesh instead.
  if (!material || material->shaderName() != engine::kContactShadowShader) return false;
  const float alpha = material->color().a * renderer.opacity();
  if (const GpuMesh* mesh = meshes.Find(renderer.shape()); mesh && alpha > 0)
    patches_.push_back({mesh, renderer.transform().localToWorldMatrix(), renderer.transform().lossyScale() * 0.5f,
                        alpha});
  return true;
}

void ContactShadowPass::Draw(const engine::Mat4& viewProjection) {
  if (patches_.empty()) return;
  program_.Use();
  gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection.m[0][0]);
  // Both faces: seen from above whichever way the quad's triangles run.
  const BlendedOverlay overlay(gl_, BlendedOverlay::Depth::OnSurface);
  for (const Patch& p : patches_) {
    gl_.Uniform1f(alpha_, p.alpha);
    // A half size below the rim would make the shader's solid part negative and dim the patch's
    // middle. A patch 0.6 m wide has its 0.3 raised to 0.5, so it fades from the centre line to
    // the edge.
    gl_.Uniform2f(halfSize_, std::max(p.halfSize.x, kContactShadowRim), std::max(p.halfSize.y, kContactShadowRim));
    gl_.UniformMatrix4fv(model_, 1, GL_FALSE, &p.model.m[0][0]);
    gl_.BindVertexArray(p.mesh->vertexArray);
    gl_.DrawElements(GL_TRIANGLES, p.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

}  // namespace backends
