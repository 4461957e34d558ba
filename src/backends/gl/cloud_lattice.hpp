#pragma once
// The random values at the integer points of the sky's cloud noise, made once as a table so that the
// points of the sky's grid look them up rather than hash every corner of every octave.
#include <vector>

namespace backends {

// Lattice points wrap round this many along each axis: more than the clouds' noise ever reaches
// (about 44 points either side of the zenith). A power of two, so the shader wraps with a mask.
inline constexpr int kCloudLatticeSize = 128;

// In 0 up to 1, the same for the same point.
float CloudHash(int x, int y);

// kCloudLatticeSize squared texels, row by row, four floats each: the hashes of the cell's corners
// (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1), where texel column c stands for every x with
// x mod kCloudLatticeSize = c (and rows likewise).
std::vector<float> CloudLattice();

}  // namespace backends
