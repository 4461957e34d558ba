/*
 * Rebuilds one batch of quads each time Gather runs, from the marks of the enabled systems, and
 * draws it in Draw. Gather has to come first, since Draw shows whatever was last uploaded.
 */
#include "backends/gl/surface_mark_pass.hpp"

#include "backends/gl/blended_overlay.hpp"
#include "backends/gl/enabled_components.hpp"
#include "platform/engine/render/surface_marks.hpp"

namespace backends {
namespace {

// Marks fainter than this are not worth their pixels.
constexpr float kLeastAlpha = 0.01f;

}  // namespace

void SurfaceMarkPass::Gather(engine::Engine& engine) {
  batch_.Clear();
  const double now = engine.time().time();
  ForEachEnabled<engine::SurfaceMarks>(engine, [this, now](const engine::SurfaceMarks& system) { Add(system, now); });
  batch_.Upload();
}

void SurfaceMarkPass::Add(const engine::SurfaceMarks& system, double now) {
  engine::Color color = system.look().color;
  const engine::FixedRing<engine::SurfaceMark>& marks = system.marks();
  for (size_t i = 0; i < marks.size(); ++i) {
    // The mark's alpha at this moment replaces the look's own; red, green and blue are shared by
    // the whole system.
    color.a = system.AlphaOf(marks[i], now);
    if (color.a >= kLeastAlpha) batch_.Add(marks[i].corners, color);
  }
}

void SurfaceMarkPass::Draw(const engine::Mat4& viewProjection) {
  if (batch_.quads() == 0) return;
  const BlendedOverlay overlay(gl_, BlendedOverlay::Depth::OnSurface);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  // Negative values bring the depth nearer, so marks level with the road pass the test against it.
  gl_.PolygonOffset(-1, -2);
  batch_.Draw(viewProjection);
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace backends
