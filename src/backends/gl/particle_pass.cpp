#include "backends/gl/particle_pass.hpp"

#include <algorithm>

#include "backends/gl/blended_overlay.hpp"
#include "backends/gl/enabled_components.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace backends {
namespace {

// Of the sun's light that reaches a puff: smoke is lit through, not only on its sunny side.
constexpr float kSunShare = 0.8f;
constexpr float kLeastAlpha = 0.005f;
// m from the camera: a puff nearer than the first is not drawn, and fades in up to the second, so that
// smoke blowing past the camera neither fills the screen (the costliest pixels a frame can draw) nor
// pops away.
constexpr float kNearestPuff = 1.5f, kNearFadeEnd = 4;
// Of its distance from the camera a puff is drawn across at most (about a third of the view's
// height): a near puff is still seen, but the few nearest cannot cost a screenful of pixels each.
constexpr float kMostSizePerMetre = 0.4f;

}  // namespace

void ParticlePass::Gather(engine::Engine& engine, const engine::RenderSettings& settings, const engine::Light* sun) {
  puffs_.clear();
  const engine::Color sunLight = sun ? sun->color() * (sun->intensity() * kSunShare) : engine::Color::Black();
  light_ = {std::min(settings.ambientLight.r + sunLight.r, 1.0f), std::min(settings.ambientLight.g + sunLight.g, 1.0f),
            std::min(settings.ambientLight.b + sunLight.b, 1.0f), 1};
  now_ = engine.time().time();
  ForEachEnabled<engine::ParticleSystem>(engine, [this](const engine::ParticleSystem& system) { Add(system); });
}

void ParticlePass::Add(const engine::ParticleSystem& system) {
  const engine::Color tint = system.look().color;
  const engine::Color lit{tint.r * light_.r, tint.g * light_.g, tint.b * light_.b, 1};
  const engine::FixedRing<engine::Particle>& particles = system.particles();
  for (size_t i = 0; i < particles.size(); ++i) {
    const engine::ParticleState state = system.StateOf(particles[i], now_);
    if (!state.alive || state.alpha < kLeastAlpha) continue;
    puffs_.push_back({state.position, state.size, {lit.r, lit.g, lit.b, state.alpha}, 0});
  }
}

void ParticlePass::Draw(const engine::Mat4& viewProjection, engine::Vec3 eye, engine::Vec3 right, engine::Vec3 up) {
  if (puffs_.empty()) return;
  for (Puff& p : puffs_) p.distance = engine::Distance(p.position, eye);
  std::sort(puffs_.begin(), puffs_.end(), [](const Puff& a, const Puff& b) { return a.distance > b.distance; });
  batch_.Clear();
  for (const Puff& p : puffs_) {
    const float near = engine::Clamp01((p.distance - kNearestPuff) / (kNearFadeEnd - kNearestPuff));
    if (near <= 0) continue;
    const float half = std::min(p.size, p.distance * kMostSizePerMetre) / 2;
    const engine::Vec3 r = right * half, u = up * half;
    engine::Color color = p.color;
    color.a *= near;
    batch_.Add({p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u}, color);
  }
  batch_.Upload();
  const BlendedOverlay overlay(gl_, BlendedOverlay::Depth::Less);
  batch_.Draw(viewProjection);
}

}  // namespace backends
