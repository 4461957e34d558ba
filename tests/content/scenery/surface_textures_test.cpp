// The world's surfaces drawn in code: the same from the same seed, tiling across their edges, not
// flat, and made only when a renderer asks for them.
#include "content/scenery/surface_textures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/content.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

// Judges textures by reading their pixels as brightness and comparing averages, without reference
// images. The table of kinds and paths feeds two tests: one draws each kind directly and measures
// repeatability, grain, brightness and seams, the other loads the same paths through a running
// engine's resources. A third compares columns of the asphalt. Lum reads the pixels for these
// measurements, and the two Cut helpers use it to compare strips on either side of a line.
struct SurfaceCase {
  SurfaceKind kind;
  const char* path;
};
const SurfaceCase kSurfaces[] = {
    {SurfaceKind::Asphalt, kAsphaltTexture}, {SurfaceKind::Kerb, kKerbTexture},
    {SurfaceKind::Grass, kGrassTexture},     {SurfaceKind::Sand, kSandTexture},
    {SurfaceKind::Concrete, kConcreteTexture}, {SurfaceKind::Corrugated, kCorrugatedTexture},
    {SurfaceKind::Water, kWaterTexture},
};

constexpr int N = kSurfaceTextureSize;

// Mean of red, green and blue, 0 to 255, from four bytes a pixel. Coordinates wrap at N, but %
// keeps a negative sign, so callers must add N before stepping below zero.
float Lum(const engine::Texture& t, int x, int y) {
  const uint8_t* p = &t.rgba()[static_cast<size_t>(((y % N) * N + (x % N)) * 4)];
  return (p[0] + p[1] + p[2]) / 3.0f;
}

// How different the four pixels before column `cut` are from the four after it (wrapping round), on
// average over the rows: across the seam (cut 0) a tiling texture differs no more than anywhere else.
float CutAcrossColumns(const engine::Texture& t, int cut) {
  float sum = 0;
  for (int y = 0; y < N; ++y) {
    float before = 0, after = 0;
    for (int k = 1; k <= 4; ++k) {
      before += Lum(t, cut - k + N, y);
      after += Lum(t, cut + k - 1, y);
    }
    // Summing four pixels before subtracting evens out fine grain, while the absolute value per
    // row stops a brighter row from cancelling a darker one.
    sum += std::abs(before - after) / 4;
  }
  return sum / N;
}
float CutAcrossRows(const engine::Texture& t, int cut) {
  float sum = 0;
  for (int x = 0; x < N; ++x) {
    float before = 0, after = 0;
    for (int k = 1; k <= 4; ++k) {
      before += Lum(t, x, cut - k + N);
      after += Lum(t, x, cut + k - 1);
    }
    sum += std::abs(before - after) / 4;
  }
  return sum / N;
}

TEST(SurfaceTextures, EachIsTheSameFromItsSeedTilesAndIsNotFlat) {
  for (const SurfaceCase& c : kSurfaces) {
    SCOPED_TRACE(c.path);
    const auto texture = DrawSurface(c.kind, 7, c.path);
    ASSERT_TRUE(texture->valid());
    EXPECT_EQ(texture->width(), N);
    EXPECT_EQ(texture->height(), N);
    EXPECT_TRUE(texture->tiles()) << "a surface repeats at its size in metres";
    EXPECT_EQ(texture->rgba(), DrawSurface(c.kind, 7, c.path)->rgba()) << "the same seed, the same pixels";
    EXPECT_NE(texture->rgba(), DrawSurface(c.kind, 8, c.path)->rgba()) << "another seed, other pixels";

    float mean = 0, square = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        mean += Lum(*texture, x, y);
        square += Lum(*texture, x, y) * Lum(*texture, x, y);
      }
    mean /= N * N;
    // The root of the mean square less the squared mean, so mean must already be divided by the
    // pixel count. Half the pixels at 190 and half at 210 give a spread of 10.
    const float spread = std::sqrt(square / (N * N) - mean * mean);
    EXPECT_GT(spread, 4) << "a surface has grain";
    EXPECT_GT(mean, 120) << "mostly light, so that it tints its material's colour rather than darkens it";

    float columns = 0, rows = 0;
    // Leaves out cut 0, the seam itself. For a size of 64 the cuts run from 8 to 56, seven of
    // them, which is the N / 8 - 1 divided by below.
    for (int cut = 8; cut < N; cut += 8) {
      columns += CutAcrossColumns(*texture, cut);
      rows += CutAcrossRows(*texture, cut);
    }
    columns /= N / 8 - 1;
    rows /= N / 8 - 1;
    // The seam may differ half as much again as the average inner cut, plus half a level: an inner
    // average of 4 allows 6.5.
    EXPECT_LE(CutAcrossColumns(*texture, 0), 1.5f * columns + 0.5f) << "the left edge runs on into the right";
    EXPECT_LE(CutAcrossRows(*texture, 0), 1.5f * rows + 0.5f) << "the bottom edge runs on into the top";
  }
}

TEST(SurfaceTextures, TheAsphaltIsWornDarkDownItsMiddle) {
  const auto asphalt = DrawSurface(SurfaceKind::Asphalt, 3, kAsphaltTexture);
  const auto column = [&](int x) {
    float sum = 0;
    for (int y = 0; y < N; ++y) sum += Lum(*asphalt, x, y);
    return sum / N;
  };
  EXPECT_LT(column(N / 2), column(N / 8) - 15) << "the racing line, where the tyres run";
  EXPECT_FLOAT_EQ(asphalt->tileMetres(), kAsphaltTileMetres);
}

TEST(SurfaceTextures, AreRegisteredButMadeOnlyWhenARendererAsksForThem) {
  engine::Engine e;
  Register(e);
  vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
  e.LoadScene(kHarbourSceneIndex);
  e.RunFrames(3, 1.0f / 60);
  ASSERT_NE(e.FindObject("Road"), nullptr) << "the race is on";
  engine::Resources& resources = e.Get<engine::Resources>();
  // Must come before the loop below, which asks for the same paths itself. The Road check above
  // rules out a zero count merely because no scene was built.
  for (const SurfaceCase& c : kSurfaces) EXPECT_EQ(resources.RequestCount(c.path), 0u) << c.path << ", headless";
  for (const SurfaceCase& c : kSurfaces) {
    const auto texture = std::dynamic_pointer_cast<const engine::Texture>(resources.Load(c.path));
    ASSERT_TRUE(texture) << c.path;
    EXPECT_EQ(texture->name(), c.path);
    EXPECT_TRUE(texture->tiles());
  }
}

}  // namespace
}  // namespace content
