#pragma once
// Marks lying on the world's surfaces (skid marks): flat quads in one colour, each stamped with the
// time it was laid, fading with age to a lasting share of its opacity. The system keeps its newest
// `capacity` marks; laying one past that removes the oldest, so a whole race's marks take a fixed
// amount of memory. The renderer draws them over the opaque scene, slightly towards the eye so that
// they never sink into the surface they lie on.
#include <array>
#include <cstddef>

#include "platform/engine/fixed_ring.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

struct SurfaceMarkLook {
  Color color{0.04f, 0.04f, 0.04f, 0.75f};
  float fadeSeconds = 45;     // s for a mark to fade to its lasting share
  float lastingShare = 0.4f;  // of its opacity a mark keeps once faded
};

struct SurfaceMark {
  // In order round its edge, the first two at the end laid first.
  std::array<Vec3, 4> corners;
  double born = 0;    // the engine's scaled time it was laid at
  float opacity = 1;  // share of the look's alpha
};

class SurfaceMarks final : public Component {
 public:
  explicit SurfaceMarks(size_t capacity = 2048, SurfaceMarkLook look = {}) : marks_(capacity), look_(look) {}

  const SurfaceMarkLook& look() const { return look_; }
  void setLook(const SurfaceMarkLook& look) { look_ = look; }

  // Lays a mark now (the engine's scaled time).
  void Add(const std::array<Vec3, 4>& corners, float opacity = 1);
  const FixedRing<SurfaceMark>& marks() const { return marks_; }
  // The mark's alpha at `now` (scaled seconds): the look's times its opacity, faded with age.
  float AlphaOf(const SurfaceMark& mark, double now) const;

 private:
  FixedRing<SurfaceMark> marks_;
  SurfaceMarkLook look_;
};

}  // namespace engine
