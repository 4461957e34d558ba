/*
 * Compares the precomputed cloud lattice with the hash it stands in for, so a lookup of one texel
 * gives the same four corner values as hashing each corner.
 */
#include "backends/gl/cloud_lattice.hpp"

#include <gtest/gtest.h>

namespace {

using backends::CloudHash;
using backends::kCloudLatticeSize;

// What the sky's shader reads for the cell whose low corner is (x, y): the texel the mask wraps to.
const float* Texel(const std::vector<float>& lattice, int x, int y) {
  // Masking wraps properly only for a power-of-two size; then -1 becomes size - 1, so negative
  // cells land at the far end.
  const int mask = kCloudLatticeSize - 1;
  return &lattice[static_cast<size_t>(((y & mask) * kCloudLatticeSize + (x & mask)) * 4)];
}

TEST(CloudLattice, EachTexelHoldsItsCellsCornersWhereverTheMaskWrapsIt) {
  const std::vector<float> lattice = backends::CloudLattice();
  ASSERT_EQ(lattice.size(), static_cast<size_t>(kCloudLatticeSize * kCloudLatticeSize * 4));
  const int half = kCloudLatticeSize / 2;
  // Includes negative cells and both ends of the range from -half to half - 1.
  const int points[][2] = {{0, 0}, {5, -3}, {-1, -1}, {-44, 43}, {half - 1, -half}, {-half, half - 1}};
  for (const auto& [x, y] : points) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    const float* corners = Texel(lattice, x, y);
    EXPECT_EQ(corners[0], CloudHash(x, y));
    EXPECT_EQ(corners[1], CloudHash(x + 1, y));
    EXPECT_EQ(corners[2], CloudHash(x, y + 1));
    EXPECT_EQ(corners[3], CloudHash(x + 1, y + 1));
  }
  for (float v : lattice) {
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}

}  // namespace
