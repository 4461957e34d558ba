/*
 * Checks the precomputed cloud map against the density function it is made from, by looking texels
 * up as the sky's shader does, and checks that the map holds both thin and thick cloud.
 */
#include "backends/gl/cloud_map.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using backends::CloudDensity;
using backends::kCloudMapReach;
using backends::kCloudMapSize;

// The texel the sky's shader samples for the point (x, y) of the clouds' plane.
int Texel(const std::vector<uint8_t>& map, float x, float y) {
  // Maps -kCloudMapReach to 0 and 0 to the middle texel. kCloudMapReach itself would give
  // kCloudMapSize, one past the end, and nothing clamps it, so points must stay inside.
  const auto index = [](float p) { return static_cast<int>(std::floor((p / (2 * kCloudMapReach) + 0.5f) * kCloudMapSize)); };
  return map[static_cast<size_t>(index(y)) * kCloudMapSize + static_cast<size_t>(index(x))];
}

TEST(CloudMap, HoldsTheCloudsDensityWhereTheSkyLooksItUp) {
  const std::vector<uint8_t> map = backends::CloudMap();
  ASSERT_EQ(map.size(), static_cast<size_t>(kCloudMapSize) * kCloudMapSize);
  const float half = 0.5f * 2 * kCloudMapReach / kCloudMapSize;  // to a texel's centre
  const float points[][2] = {{0, 0}, {5, -3}, {-1, -1}, {-44, 43}, {kCloudMapReach - 1, -kCloudMapReach + 1}};
  for (const auto& [x, y] : points) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    const float cx = x + half, cy = y + half;
    // A density rounded to a byte is off by at most half a step, 0.5 / 255; the rest allows for
    // float error.
    EXPECT_NEAR(Texel(map, cx, cy) / 255.0f, CloudDensity(cx, cy), 0.5f / 255 + 1e-4f);
  }
  int least = 255, most = 0;
  for (uint8_t v : map) {
    least = std::min<int>(least, v);
    most = std::max<int>(most, v);
  }
  EXPECT_LT(least, 80) << "open sky between the clouds";
  EXPECT_GT(most, 180) << "and thick clouds";
}

}  // namespace
