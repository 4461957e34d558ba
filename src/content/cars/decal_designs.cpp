/*
 * Computes seven decal images from shading functions that map a point on the unit square to a
 * colour, and supplies the name list, texture factories and materials that go with them. One
 * table, kDesigns, drives all three, so an index means the same design in each. A material refers
 * to its image only by the string "Decals/<name>", which has to match the key its factory is
 * registered under; pixels are computed when that factory runs.
 */
#include "content/cars/decal_designs.hpp"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr int kSize = 128;  // pixels across and down
using engine::kPi;

const engine::Color kNone{0, 0, 0, 0};
const engine::Color kWhite{0.95f, 0.95f, 0.92f, 1};
const engine::Color kBlack{0.05f, 0.05f, 0.06f, 1};

// Projects the point onto the line and clamps to the segment, which rounds strokes at their ends.
// The two ends must differ, as the squared length is a divisor.
float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

engine::Color Stripes(float u, float) {
  const float a = std::abs(u - 0.38f), b = std::abs(u - 0.62f);
  // White is tested first, leaving blue a 0.015 rim on each side: at u = 0.46, a is 0.08, so blue.
  if (a < 0.07f || b < 0.07f) return kWhite;
  if (a < 0.085f || b < 0.085f) return {0.1f, 0.2f, 0.8f, 1};
  return kNone;
}

// Tongues licking back from the front edge (v = 1), yellow at the root, red at the tips.
engine::Color Flames(float u, float v) {
  // Reach stays between 0.35 and 0.8, so the division below never meets zero. The first sine makes
  // the tongues, the second varies their length.
  const float reach = 0.35f + 0.45f * std::abs(std::sin(u * 3.5f * kPi)) * (0.6f + 0.4f * std::sin(u * 7.0f));
  const float depth = 1 - v;
  if (depth > reach) return kNone;
  const float heat = depth / reach;
  return {1, 0.9f - 0.75f * heat, 0.15f * (1 - heat), 1};
}

// A racing number 7 on a white roundel.
engine::Color Number(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.5f);
  if (r > 0.46f) return kNone;
  if (r > 0.42f) return kBlack;
  const bool bar = v > 0.66f && v < 0.76f && u > 0.32f && u < 0.68f;
  const bool stem = DistanceToSegment(u, v, 0.66f, 0.72f, 0.44f, 0.22f) < 0.055f;
  return bar || stem ? kBlack : kWhite;
}

bool InStar(float u, float v, float cu, float cv, float radius) {
  const float du = u - cu, dv = v - cv, r = std::hypot(du, dv);
  if (r > radius) return false;
  // Five points: the edge swings between the outer radius and 0.45 of it.
  const float angle = std::atan2(dv, du) + kPi / 2;
  // Each fifth of a turn runs phase from 0 to 1. Straight towards v = 0, phase is 0 and tri 1, a
  // full-length point; 36 degrees round, phase is 0.5 and tri 0, a notch.
  const float phase = std::fmod(std::abs(angle) * 5 / (2 * kPi), 1.0f);
  const float tri = std::abs(phase * 2 - 1);
  return r < radius * (0.45f + 0.55f * tri);
}

engine::Color Stars(float u, float v) {
  const float stars[][3] = {{0.25f, 0.7f, 0.2f}, {0.7f, 0.75f, 0.15f}, {0.5f, 0.35f, 0.22f},
                            {0.15f, 0.25f, 0.1f}, {0.85f, 0.3f, 0.12f}};
  for (const auto& s : stars)
    if (InStar(u, v, s[0], s[1], s[2])) return {1, 0.85f, 0.2f, 1};
  return kNone;
}

engine::Color Checker(float u, float v) {
  if (v < 0.2f || v > 0.8f) return kNone;
  // Cells are 0.1 wide: u = 0.35, v = 0.42 gives 3 + 4 = 7, odd, so black.
  const int cells = static_cast<int>(std::floor(u * 10)) + static_cast<int>(std::floor(v * 10));
  return cells % 2 == 0 ? kWhite : kBlack;
}

engine::Color Chevrons(float u, float v) {
  // Equal bands slope towards lower v away from the middle: (0.5, 0.3) and (0.7, 0.14) both sum to
  // 0.3, leaving 0.05, which is painted.
  const float band = std::fmod(v + std::abs(u - 0.5f) * 0.8f, 0.25f);
  if (std::abs(u - 0.5f) > 0.4f) return kNone;
  return band < 0.1f ? engine::Color{0.95f, 0.55f, 0.05f, 1} : kNone;
}

engine::Color Lightning(float u, float v) {
  const float bolt[][2] = {{0.62f, 0.95f}, {0.38f, 0.55f}, {0.58f, 0.52f}, {0.36f, 0.05f}};
  // Taking the nearest of the three segments merges them at the joints, so no black outline
  // crosses the yellow core.
  float d = 1;
  for (int i = 0; i < 3; ++i)
    d = std::min(d, DistanceToSegment(u, v, bolt[i][0], bolt[i][1], bolt[i + 1][0], bolt[i + 1][1]));
  if (d < 0.045f) return {1, 0.95f, 0.3f, 1};
  if (d < 0.065f) return kBlack;
  return kNone;
}

struct Design {
  const char* name;
  const char* captionKey;
  engine::Color (*shade)(float, float);
};
// The order here is the design number; reordering changes what an existing number shows.
const Design kDesigns[] = {{"Stripes", "garage.stripes", Stripes},      {"Flames", "garage.flames", Flames},
                           {"Number", "garage.number", Number},         {"Stars", "garage.stars", Stars},
                           {"Checker", "garage.checker", Checker},      {"Chevrons", "garage.chevrons", Chevrons},
                           {"Lightning", "garage.lightning", Lightning}};

std::shared_ptr<engine::Texture> Draw(const Design& design) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4));
  auto byte = [](float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples pixel centres, so u and v run from about 0.004 to 0.996, with row 0 at the low v
      // end.
      const engine::Color c = design.shade((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
      uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  return std::make_shared<engine::Texture>(std::string("Decals/") + design.name, kSize, kSize, std::move(rgba));
}

}  // namespace

const std::vector<DecalDesign>& DecalDesigns() {
  static const std::vector<DecalDesign> designs = [] {
    std::vector<DecalDesign> out;
    for (const Design& d : kDesigns) out.push_back({d.name, d.captionKey});
    return out;
  }();
  return designs;
}

void RegisterDecalTextures(engine::Resources& resources) {
  // Each factory keeps a reference to its table entry, which works because kDesigns has static
  // storage; a local copy would be gone by the time the factory runs.
  for (const Design& design : kDesigns)
    resources.RegisterFactory(std::string("Decals/") + design.name, [&design] { return Draw(design); });
}

// Every call makes new materials, so recolouring one set leaves another unchanged.
std::vector<std::shared_ptr<engine::Material>> DecalMaterials() {
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (const Design& design : kDesigns) {
    auto material = std::make_shared<engine::Material>(std::string("Decal ") + design.name);
    material->setColor(engine::Color::White());
    material->setMainTexture(std::string("Decals/") + design.name);
    materials.push_back(std::move(material));
  }
  return materials;
}

// Kept out of DecalMaterials so that indices there still match design numbers.
std::shared_ptr<engine::Material> EmptyDecalMaterial() {
  auto material = std::make_shared<engine::Material>("No Decal");
  material->setColor(engine::Color::Clear());
  return material;
}

}  // namespace content
