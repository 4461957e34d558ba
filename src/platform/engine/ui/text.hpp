#pragma once
// A label.
#include <string>
#include <utility>

#include "platform/engine/ui/graphic.hpp"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string shown) : text(std::move(shown)) {}

  std::string text;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;
  // Drawn a little below and to the right of the letters when seen, so light words read on any ground.
  Color shadow = Color::Clear();
};

}  // namespace engine
