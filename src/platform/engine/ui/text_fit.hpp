#pragma once
// How a label's words go into its rect. Lines break at spaces and at the text's own line breaks,
// never inside a word. Where a word is wider than the rect, or the lines stand taller than it, the
// whole text shrinks until it fits, down to a floor below which it would no longer read. The
// interface device draws what FitText returns, and the layout test asks it whether a label fits, so
// both see the same lines.
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

// How wide a run of UTF-8 text is in the interface's typeface at `pixels` high. Widths grow in
// proportion to the size.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float Width(std::string_view text, float pixels) const = 0;
};

// Shrinking stops at this share of the asked size: smaller words would not read.
inline constexpr float kSmallestTextShare = 0.6f;

struct FittedText {
  float pixels = 0;                     // the size the lines are drawn at: the asked one or less
  std::vector<std::string_view> lines;  // views into the fitted text, each one line high (`pixels`)
  bool fits = true;                     // false: even at the floor the words need more room than `box`
};

// `text` at `pixels` high, fitted into a `box` (the same units as `pixels`).
FittedText FitText(std::string_view text, Vec2 box, float pixels, const TextMetrics& metrics);

}  // namespace engine
