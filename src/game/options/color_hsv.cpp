/*
 * Converts colours by splitting the hue circle into six sectors of 60 degrees, in each of which
 * one component is largest and one smallest.
 */
#include "game/options/color_hsv.hpp"

#include <algorithm>
#include <cmath>

// For (0.2, 0.4, 0.8) the spread is 0.6, so saturation is 0.75, the sector is -0.2 / 0.6 + 4 =
// 3.67 and the hue 220.
Hsv RgbToHsv(float red, float green, float blue) {
  const float max = std::max({red, green, blue});
  const float min = std::min({red, green, blue});
  const float delta = max - min;
  Hsv hsv;
  hsv.value = max;
  hsv.saturation = max > 0 ? delta / max : 0;
  // Greys leave here, as the sector would divide by zero.
  if (delta <= 0) return hsv;
  float sector;  // 0..6, the hue in sixths of the circle
  if (max == red)
    sector = (green - blue) / delta;
  else if (max == green)
    sector = (blue - red) / delta + 2;
  else
    sector = (red - green) / delta + 4;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, which becomes 5.5, or 330
  // degrees.
  if (sector < 0) sector += 6;
  hsv.hueDegrees = sector * 60;
  return hsv;
}

// The hue must be 0 or more, since fmod and % keep a negative sign. Hue 220, saturation 0.75,
// value 0.8 gives chroma 0.6, second 0.2 and m 0.2, hence (0.2, 0.4, 0.8).
engine::Color HsvToRgb(Hsv hsv, float alpha) {
  const float chroma = hsv.value * hsv.saturation;
  const float sector = hsv.hueDegrees / 60;
  const float second = chroma * (1 - std::fabs(std::fmod(sector, 2.0f) - 1));
  const float m = hsv.value - chroma;
  float r = 0, g = 0, b = 0;
  // Hue 360 falls in sector 0 again, and so does anything past a whole turn.
  switch (static_cast<int>(std::floor(sector)) % 6) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
  }
  return {r + m, g + m, b + m, alpha};
}
