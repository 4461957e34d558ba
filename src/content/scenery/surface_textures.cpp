#include "content/scenery/surface_textures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace content {
namespace {

constexpr int kSize = kSurfaceTextureSize;

// Value noise on a lattice of `period` x `period` cells that wraps round, so whatever is sampled from
// it over the whole square tiles.
class TilingNoise {
 public:
  TilingNoise(engine::Random& random, int period) : period_(period), values_(static_cast<size_t>(period * period)) {
    for (float& v : values_) v = random.Value();
  }
  // At (u, v) in 0..1 of the square; 0..1.
  float At(float u, float v) const {
    const float x = u * static_cast<float>(period_), y = v * static_cast<float>(period_);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
  }

 private:
  static float Smooth(float t) { return t * t * (3 - 2 * t); }
  float Value(int x, int y) const {
    const int wx = ((x % period_) + period_) % period_, wy = ((y % period_) + period_) % period_;
    return values_[static_cast<size_t>(wy * period_ + wx)];
  }
  int period_;
  std::vector<float> values_;
};

// Octaves from `period` up, each twice as fine and half as strong; 0..1.
class Fractal {
 public:
  Fractal(engine::Random& random, int period, int octaves) {
    for (int o = 0; o < octaves && period <= kSize; ++o, period *= 2) layers_.emplace_back(random, period);
  }
  float At(float u, float v) const {
    float sum = 0, weight = 0, w = 1;
    for (const TilingNoise& layer : layers_) {
      sum += layer.At(u, v) * w;
      weight += w;
      w *= 0.5f;
    }
    return weight > 0 ? sum / weight : 0.5f;
  }

 private:
  std::vector<TilingNoise> layers_;
};

// Per-pixel grain, already tiling (one value a pixel); -0.5..0.5.
class Grain {
 public:
  explicit Grain(engine::Random& random) : values_(static_cast<size_t>(kSize * kSize)) {
    for (float& v : values_) v = random.Value() - 0.5f;
  }
  float At(int x, int y) const { return values_[static_cast<size_t>(y * kSize + x)]; }

 private:
  std::vector<float> values_;
};

// A band centred on `centre` (0..1 across) of half-width `half`, fading over `soft`; 1 inside.
float Band(float u, float centre, float half, float soft) {
  const float d = std::abs(u - centre);
  return std::clamp((half + soft - d) / soft, 0.0f, 1.0f);
}

struct Shade {
  float tileMetres;
  // The colour at pixel (x, y), with (u, v) its centre in 0..1.
  std::function<engine::Color(int x, int y, float u, float v)> at;
};

engine::Color Grey(float g) { return {g, g, g, 1}; }

Shade Asphalt(engine::Random& random) {
  auto grain = std::make_shared<Grain>(random);
  auto patches = std::make_shared<Fractal>(random, 4, 4);
  auto wear = std::make_shared<Fractal>(random, 8, 3);
  auto stones = std::make_shared<Grain>(random);
  return {kAsphaltTileMetres, [=](int x, int y, float u, float v) {
            float g = 0.74f + 0.24f * (patches->At(u, v) - 0.5f) + 0.34f * grain->At(x, y);
            if (stones->At(x, y) > 0.46f) g += 0.3f;  // a light chip of stone here and there
            // The racing line, worn dark by rubber: a soft band down the middle with the two tyre
            // tracks darker still, broken up a little.
            const float line = Band(u, 0.5f, 0.13f, 0.08f);
            const float tracks = std::max(Band(u, 0.42f, 0.025f, 0.03f), Band(u, 0.58f, 0.025f, 0.03f));
            g *= 1 - line * (0.28f + 0.14f * tracks) * (0.7f + 0.6f * wear->At(u, v));
            return Grey(g);
          }};
}

Shade Kerb(engine::Random& random) {
  auto grain = std::make_shared<Grain>(random);
  auto dirt = std::make_shared<Fractal>(random, 4, 3);
  return {1.2f, [=](int x, int y, float u, float v) {
            // Rounded across its width: lit along the crown, shaded at its edges.
            const float crown = 1 - std::pow(std::abs(u - 0.5f) * 2, 3.0f) * 0.35f;
            const float g = crown * (0.9f + 0.08f * grain->At(x, y)) - 0.12f * std::max(0.0f, dirt->At(u, v) - 0.55f);
            return Grey(g);
          }};
}

Shade Grass(engine::Random& random) {
  auto blades = std::make_shared<Grain>(random);
  auto clumps = std::make_shared<Fractal>(random, 8, 4);
  auto patches = std::make_shared<Fractal>(random, 2, 3);
  return {8, [=](int x, int y, float u, float v) {
            const float c = clumps->At(u, v), p = patches->At(u, v);
            const float g = 0.78f + 0.22f * (c - 0.5f) + 0.16f * blades->At(x, y);
            // Drier patches lean yellow, lusher ones blue-green.
            const float dry = std::clamp((p - 0.5f) * 1.6f, -0.4f, 0.4f);
            return engine::Color{g * (1 + 0.25f * dry), g, g * (1 - 0.2f * dry), 1};
          }};
}

Shade Sand(engine::Random& random) {
  auto grain = std::make_shared<Grain>(random);
  auto drift = std::make_shared<Fractal>(random, 4, 3);
  auto warp = std::make_shared<Fractal>(random, 2, 2);
  return {8, [=](int x, int y, float u, float v) {
            // Wind ripples: a whole number of waves across the tile, bent by a slow warp.
            const float ripple = std::sin((v * 24 + warp->At(u, v) * 3) * 2 * engine::kPi);
            const float g = 0.86f + 0.05f * ripple + 0.1f * (drift->At(u, v) - 0.5f) + 0.1f * grain->At(x, y);
            return Grey(g);
          }};
}

Shade Concrete(engine::Random& random) {
  auto grain = std::make_shared<Grain>(random);
  auto stains = std::make_shared<Fractal>(random, 4, 4);
  return {4, [=](int x, int y, float u, float v) {
            float g = 0.84f + 0.16f * (stains->At(u, v) - 0.5f) + 0.08f * grain->At(x, y);
            // Joints between 2 m slabs: two a tile each way.
            const float ju = std::abs(std::fmod(u * 2 + 0.5f, 1.0f) - 0.5f), jv = std::abs(std::fmod(v * 2 + 0.5f, 1.0f) - 0.5f);
            if (std::min(ju, jv) < 0.006f) g *= 0.72f;
            return Grey(g);
          }};
}

Shade Corrugated(engine::Random& random) {
  auto rust = std::make_shared<Fractal>(random, 4, 4);
  auto grain = std::make_shared<Grain>(random);
  return {2, [=](int x, int y, float u, float v) {
            // Sixteen ridges across a 2 m tile, lit on one flank.
            const float ridge = 0.5f + 0.5f * std::sin(u * 16 * 2 * engine::kPi);
            const float r = std::max(0.0f, rust->At(u, v) - 0.6f);
            const float g = 0.7f + 0.25f * ridge + 0.05f * grain->At(x, y);
            return engine::Color{g * (1 - 0.2f * r), g * (1 - 0.6f * r), g * (1 - 0.9f * r), 1};
          }};
}

Shade Water(engine::Random& random) {
  auto swell = std::make_shared<Fractal>(random, 4, 4);
  auto chop = std::make_shared<Fractal>(random, 16, 2);
  return {16, [=](int, int, float u, float v) {
            // Crests of the swell, bent by it, with the chop on top; light where they catch the sky.
            const float s = swell->At(u, v);
            const float crest = std::sin((v * 6 + u * 2 + s * 2.5f) * 2 * engine::kPi);
            const float light = 0.8f + 0.12f * crest + 0.2f * (chop->At(u, v) - 0.5f);
            const float foam = std::clamp((crest - 0.92f) * 6, 0.0f, 1.0f) * std::max(0.0f, s - 0.5f) * 2;
            return engine::Color{light + 0.3f * foam, light + 0.3f * foam, light * 1.04f + 0.3f * foam, 1};
          }};
}

Shade ShadeOf(SurfaceKind kind, engine::Random& random) {
  switch (kind) {
    case SurfaceKind::Asphalt:
      return Asphalt(random);
    case SurfaceKind::Kerb:
      return Kerb(random);
    case SurfaceKind::Grass:
      return Grass(random);
    case SurfaceKind::Sand:
      return Sand(random);
    case SurfaceKind::Concrete:
      return Concrete(random);
    case SurfaceKind::Corrugated:
      return Corrugated(random);
    case SurfaceKind::Water:
      break;
  }
  return Water(random);
}

struct Registered {
  SurfaceKind kind;
  const char* path;
  uint64_t seed;
};
constexpr Registered kSurfaces[] = {
    {SurfaceKind::Asphalt, kAsphaltTexture, 0xA5F1},   {SurfaceKind::Kerb, kKerbTexture, 0xCE8B},
    {SurfaceKind::Grass, kGrassTexture, 0x6A55},       {SurfaceKind::Sand, kSandTexture, 0x5A2D},
    {SurfaceKind::Concrete, kConcreteTexture, 0xC0C2}, {SurfaceKind::Corrugated, kCorrugatedTexture, 0xC022},
    {SurfaceKind::Water, kWaterTexture, 0x3A7E},
};

}  // namespace

std::shared_ptr<engine::Texture> DrawSurface(SurfaceKind kind, uint64_t seed, std::string name) {
  engine::Random random(seed);
  const Shade shade = ShadeOf(kind, random);
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4));
  const auto byte = [](float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const engine::Color c = shade.at(x, y, (static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
      uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = 255;
    }
  return std::make_shared<engine::Texture>(std::move(name), kSize, kSize, std::move(rgba), shade.tileMetres);
}

void RegisterSurfaceTextures(engine::Resources& resources) {
  for (const Registered& surface : kSurfaces)
    resources.RegisterFactory(surface.path, [surface] { return DrawSurface(surface.kind, surface.seed, surface.path); });
}

}  // namespace content
