#pragma once
// The shop's ten paints; a paint's value is its number in the "OwnedColor" keys.
#include <cstdint>

#include "platform/engine/math.hpp"

enum class pickedColor : int32_t {
  Orange = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Black = 4,
  White = 5,
  Cyan = 6,
  Magenta = 7,
  Pink = 8,
  Gray = 9,
};

// The colour a paint puts on the body. Orange carries alpha 1.5, as the paint always has; a value
// outside the ten paints is transparent black.
engine::Color PaintColor(pickedColor paint);
