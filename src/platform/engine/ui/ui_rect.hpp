#pragma once
// An axis-aligned rectangle of the interface: its bottom-left corner and its size, y up.
#include "platform/engine/math.hpp"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The left and bottom edges are inside, the right and top ones belong to the neighbour.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
