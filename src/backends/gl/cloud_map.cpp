/*
 * Sums three octaves of value noise into a cloud density, either for one point or for a whole
 * square of texels packed to bytes. Both ways share the noise function and the octave table and
 * differ in where the hashes come from: computed on the spot for a point, read from a table built
 * per octave for the map.
 */
#include "backends/gl/cloud_map.hpp"

#include <algorithm>
#include <cmath>

namespace backends {
namespace {

// Value noise at (x, y) on the lattice whose point values `hash(ix, iy)` gives.
template <class Hash>
float Noise(float x, float y, const Hash& hash) {
  // The fraction inside the cell goes through 3t² - 2t³, which is flat at 0 and 1, so the slope
  // shows no crease where cells meet.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float u = (x - fx) * (x - fx) * (3 - 2 * (x - fx)), v = (y - fy) * (y - fy) * (3 - 2 * (y - fy));
  const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

struct Octave {
  float frequency, weight;
};
// The weights add up to 1, which keeps the sum of the octaves within 0..1.
constexpr Octave kOctaves[] = {{1, 0.5f}, {2.1f, 0.3f}, {4.3f, 0.2f}};

// The hashes of every lattice point an octave reaches over the map, worked out once each rather than
// four times a texel.
class HashTable {
 public:
  // At frequency 2.1 the map reaches 134.4 points each way, so the table runs from -136 to 136,
  // 273 a side. The spare points cover the ix + 1 and iy + 1 corners; the lookup itself checks no
  // bounds.
  explicit HashTable(float frequency)
      : low_(static_cast<int>(std::floor(-kCloudMapReach * frequency)) - 1),
        size_(static_cast<int>(std::ceil(kCloudMapReach * frequency)) + 2 - low_),
        values_(static_cast<size_t>(size_) * static_cast<size_t>(size_)) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) values_[Index(x + low_, y + low_)] = CloudHash(x + low_, y + low_);
  }
  float operator()(int x, int y) const { return values_[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y - low_) * static_cast<size_t>(size_) + static_cast<size_t>(x - low_);
  }
  int low_, size_;
  std::vector<float> values_;
};

}  // namespace

float CloudHash(int x, int y) {
  // Subtracting the floor keeps negative values in range too: -0.3 becomes 0.7.
  const float v = std::sin(static_cast<float>(x) * 127.1f + static_cast<float>(y) * 311.7f) * 43758.5453f;
  return v - std::floor(v);
}

float CloudDensity(float x, float y) {
  float density = 0;
  for (const Octave& o : kOctaves) density += Noise(x * o.frequency, y * o.frequency, CloudHash) * o.weight;
  return density;
}

std::vector<uint8_t> CloudMap() {
  std::vector<float> density(static_cast<size_t>(kCloudMapSize) * kCloudMapSize);
  const float unitsPerTexel = 2 * kCloudMapReach / kCloudMapSize;
  for (const Octave& o : kOctaves) {
    const HashTable hashes(o.frequency);
    for (int row = 0; row < kCloudMapSize; ++row)
      for (int column = 0; column < kCloudMapSize; ++column) {
        // The half steps to the texel's centre: column 0 lies at -63.9375.
        const float x = -kCloudMapReach + (static_cast<float>(column) + 0.5f) * unitsPerTexel;
        const float y = -kCloudMapReach + (static_cast<float>(row) + 0.5f) * unitsPerTexel;
        density[static_cast<size_t>(row) * kCloudMapSize + static_cast<size_t>(column)] +=
            Noise(x * o.frequency, y * o.frequency, hashes) * o.weight;
      }
  }
  std::vector<uint8_t> map(density.size());
  for (size_t i = 0; i < map.size(); ++i)
    map[i] = static_cast<uint8_t>(std::lround(std::clamp(density[i], 0.0f, 1.0f) * 255));
  return map;
}

}  // namespace backends
