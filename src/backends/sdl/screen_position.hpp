#pragma once
// SDL measures from the window's top-left corner with y down; the engine from the bottom-left
// with y up. Both count whole pixels, so the top row (SDL y 0) is the engine's row height - 1.
#include "platform/engine/math.hpp"

namespace backends {

inline engine::Vec2 FlipToBottomLeft(engine::Vec2 topLeftPixels, int heightPixels) {
  return {topLeftPixels.x, static_cast<float>(heightPixels - 1) - topLeftPixels.y};
}

}  // namespace backends
