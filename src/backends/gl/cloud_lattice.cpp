#include "backends/gl/cloud_lattice.hpp"

#include <cmath>

namespace backends {

float CloudHash(int x, int y) {
  const float v = std::sin(static_cast<float>(x) * 127.1f + static_cast<float>(y) * 311.7f) * 43758.5453f;
  return v - std::floor(v);
}

std::vector<float> CloudLattice() {
  constexpr int kHalf = kCloudLatticeSize / 2;
  // Columns and rows from kHalf up stand for the points below zero, which the mask wraps there.
  auto point = [](int index) { return index < kHalf ? index : index - kCloudLatticeSize; };
  std::vector<float> texels;
  texels.reserve(static_cast<size_t>(kCloudLatticeSize * kCloudLatticeSize * 4));
  for (int row = 0; row < kCloudLatticeSize; ++row)
    for (int column = 0; column < kCloudLatticeSize; ++column) {
      const int x = point(column), y = point(row);
      texels.insert(texels.end(), {CloudHash(x, y), CloudHash(x + 1, y), CloudHash(x, y + 1),
                                   CloudHash(x + 1, y + 1)});
    }
  return texels;
}

}  // namespace backends
