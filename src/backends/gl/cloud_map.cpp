#include "backends/gl/cloud_map.hpp"

#include <algorithm>
#include <cmath>

namespace backends {
namespace {

float Noise(float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float u = (x - fx) * (x - fx) * (3 - 2 * (x - fx)), v = (y - fy) * (y - fy) * (3 - 2 * (y - fy));
  const float a = CloudHash(ix, iy), b = CloudHash(ix + 1, iy), c = CloudHash(ix, iy + 1), d = CloudHash(ix + 1, iy + 1);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

}  // namespace

float CloudHash(int x, int y) {
  const float v = std::sin(static_cast<float>(x) * 127.1f + static_cast<float>(y) * 311.7f) * 43758.5453f;
  return v - std::floor(v);
}

float CloudDensity(float x, float y) {
  return Noise(x, y) * 0.5f + Noise(x * 2.1f, y * 2.1f) * 0.3f + Noise(x * 4.3f, y * 4.3f) * 0.2f;
}

std::vector<uint8_t> CloudMap() {
  std::vector<uint8_t> map(static_cast<size_t>(kCloudMapSize) * kCloudMapSize);
  const float unitsPerTexel = 2 * kCloudMapReach / kCloudMapSize;
  for (int row = 0; row < kCloudMapSize; ++row)
    for (int column = 0; column < kCloudMapSize; ++column) {
      const float x = -kCloudMapReach + (static_cast<float>(column) + 0.5f) * unitsPerTexel;
      const float y = -kCloudMapReach + (static_cast<float>(row) + 0.5f) * unitsPerTexel;
      map[static_cast<size_t>(row) * kCloudMapSize + static_cast<size_t>(column)] =
          static_cast<uint8_t>(std::lround(std::clamp(CloudDensity(x, y), 0.0f, 1.0f) * 255));
    }
  return map;
}

}  // namespace backends
