#pragma once
// The standard conversions between red, green, blue and hue, saturation, value. Hue is in degrees,
// 0 up to 360 (360 is red again); saturation, value and the colour's components are 0..1. A grey
// or black colour has hue 0, and black saturation 0.
#include "platform/engine/math.hpp"

struct Hsv {
  float hueDegrees = 0;
  float saturation = 0;
  float value = 0;
};

Hsv RgbToHsv(float red, float green, float blue);
// The colour's alpha is `alpha`.
engine::Color HsvToRgb(Hsv hsv, float alpha = 1);
