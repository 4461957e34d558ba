#pragma once
// The state of a see-through pass drawn over the finished world (shadows, skid marks, smoke): alpha
// blended, depth tested but not written, both faces drawn. Held for the pass's scope; when it goes
// the world's own state is back (blending off, depth written, back faces culled, depth test "less").
#include "backends/gl/gl_api.hpp"

namespace backends {

class BlendedOverlay {
 public:
  // Laid on a surface: also drawn where the depth equals the surface's (shadows, marks on the road).
  enum class Depth { Less, OnSurface };

  BlendedOverlay(const GlApi& gl, Depth depth) : gl_(gl), depth_(depth) {
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    if (depth_ == Depth::OnSurface) gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_CULL_FACE);
  }
  ~BlendedOverlay() {
    gl_.Enable(GL_CULL_FACE);
    if (depth_ == Depth::OnSurface) gl_.DepthFunc(GL_LESS);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
  }
  BlendedOverlay(const BlendedOverlay&) = delete;
  BlendedOverlay& operator=(const BlendedOverlay&) = delete;

 private:
  const GlApi& gl_;
  Depth depth_;
};

}  // namespace backends
