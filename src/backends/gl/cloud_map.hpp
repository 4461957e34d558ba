#pragma once
// The sky's clouds, worked out once as a map of their density over the plane the sky's pixels look
// up at, so that a sky pixel takes one filtered sample of it rather than three octaves of noise (the
// sky's dearest work on a software rasteriser, where the sky covers half of a race's frame).
#include <cstdint>
#include <vector>

namespace backends {

// The map spans this many units of the clouds' plane either side of the zenith: more than a pixel
// above the horizon ever looks up at (about 44).
inline constexpr float kCloudMapReach = 64;
// Texels along each side: 8 a unit, finer than the clouds' finest octave.
inline constexpr int kCloudMapSize = 1024;

// In 0 up to 1, the same for the same point.
float CloudHash(int x, int y);
// The clouds' density at (x, y) on their plane: three octaves of value noise on the hashed lattice,
// in 0..1.
float CloudDensity(float x, float y);

// kCloudMapSize squared bytes, row by row from -kCloudMapReach: the density at each texel's centre.
std::vector<uint8_t> CloudMap();

}  // namespace backends
