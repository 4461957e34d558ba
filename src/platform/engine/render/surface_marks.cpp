/*
 * Stamps marks with their birth time and works out the fade when asked, so ageing marks need no
 * updates.
 */
#include "platform/engine/render/surface_marks.hpp"

#include "platform/engine/runtime.hpp"

namespace engine {

void SurfaceMarks::Add(const std::array<Vec3, 4>& corners, float opacity) {
  marks_.Push({corners, engine().time().time(), Clamp01(opacity)});
}

float SurfaceMarks::AlphaOf(const SurfaceMark& mark, double now) const {
  const float age = static_cast<float>(now - mark.born);
  const float fresh = look_.fadeSeconds > 0 ? 1 - Clamp01(age / look_.fadeSeconds) : 0;
  const float lasting = Clamp01(look_.lastingShare);
  // With the default look and full opacity, a mark 22.5 s old gives 0.75 * (0.4 + 0.6 * 0.5) =
  // 0.525.
  return look_.color.a * mark.opacity * (lasting + (1 - lasting) * fresh);
}

}  // namespace engine
