#include "content/scenery/scenery_kinds.hpp"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "content/scenery/surface_textures.hpp"
#include "content/tracks/track_meshes.hpp"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

float Along(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vec3 Axis(int axis) { return axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}; }

// An upright box; each face's texture coordinates are its corners' metres along the face's two axes,
// so boxes side by side on one plane (a stand's steps) show one continuous surface.
void AddBox(MeshParts& parts, Vec3 centre, Vec3 size) {
  const Vec3 half = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (const float sign : {-1.0f, 1.0f}) {
      const int a = (axis + 1) % 3, b = (axis + 2) % 3;
      const Vec3 n = Axis(axis) * sign, u = Axis(a) * Along(half, a), v = Axis(b) * Along(half, b);
      const Vec3 c = centre + n * Along(half, axis);
      std::array<Vec3, 4> corners = {c - u - v, c + u - v, c + u + v, c - u + v};
      std::array<Vec2, 4> uv{};
      for (size_t i = 0; i < 4; ++i) uv[i] = {Along(corners[i], a), Along(corners[i], b)};
      parts.AddQuad(corners[0], corners[1], corners[2], corners[3], n, uv);
    }
}

// An upright prism of `sides` faces round the y axis through `foot`, with a top.
void AddPrism(MeshParts& parts, Vec3 foot, float radius, float height, int sides) {
  const Vec3 top = foot + Vec3{0, height, 0};
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p{std::cos(a0) * radius, 0, std::sin(a0) * radius}, q{std::cos(a1) * radius, 0, std::sin(a1) * radius};
    const float s0 = a0 * radius, s1 = a1 * radius;
    parts.AddQuad(foot + p, foot + q, top + q, top + p, (p + q).Normalized(),
                  {Vec2{s0, 0}, {s1, 0}, {s1, height}, {s0, height}});
    parts.AddTriangle(top, top + p, top + q, Vec3::Up(), {Vec2{0, 0}, {p.x, p.z}, {q.x, q.z}});
  }
}

// A cone of `sides` faces on a base at `foot`, with its base underneath.
void AddCone(MeshParts& parts, Vec3 foot, float radius, float height, int sides) {
  const Vec3 tip = foot + Vec3{0, height, 0};
  const float slant = std::sqrt(radius * radius + height * height);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p{std::cos(a0) * radius, 0, std::sin(a0) * radius}, q{std::cos(a1) * radius, 0, std::sin(a1) * radius};
    const Vec3 out = (p + q).Normalized();
    const Vec3 normal = (out * height + Vec3{0, radius, 0}).Normalized();
    parts.AddTriangle(foot + p, foot + q, tip, normal,
                      {Vec2{a0 * radius, 0}, {a1 * radius, 0}, {(a0 + a1) / 2 * radius, slant}});
    parts.AddTriangle(foot, foot + q, foot + p, -Vec3::Up(), {Vec2{0, 0}, {q.x, q.z}, {p.x, p.z}});
  }
}

constexpr engine::Color kBark{0.36f, 0.25f, 0.16f}, kLeaves{0.2f, 0.42f, 0.17f};
constexpr engine::Color kConcreteGrey{0.72f, 0.71f, 0.68f}, kSteelGrey{0.32f, 0.33f, 0.35f};
constexpr engine::Color kWindows{0.3f, 0.36f, 0.45f}, kLampLight{1.0f, 0.86f, 0.6f};
constexpr engine::Color kCraneYellow{0.92f, 0.66f, 0.12f}, kRoof{0.78f, 0.8f, 0.82f};

std::vector<SceneryPart> Tree() {
  MeshParts trunk, crown;
  AddPrism(trunk, {}, 0.22f, 3.2f, 6);
  AddCone(crown, {0, 2.2f, 0}, 2.2f, 3.6f, 8);
  AddCone(crown, {0, 4.2f, 0}, 1.6f, 3.0f, 8);
  return {{trunk.ToMesh("Tree Trunk"), kBark},
          {crown.ToMesh("Tree Crown"), kLeaves, kGrassTexture, 0, 0, true}};
}

// Twenty metres of terraces rising away from the road, seats on each, a roof on posts over them; its
// foot's centre in the middle of the terraces.
std::vector<SceneryPart> Stand() {
  constexpr int kSteps = 6;
  constexpr float kWidth = 20, kStepDepth = 1.2f, kStepRise = 0.7f, kFront = kSteps * kStepDepth / 2;
  MeshParts terraces, seats, roof;
  for (int i = 0; i < kSteps; ++i) {
    const float height = kStepRise * static_cast<float>(i + 1);
    const float z = kFront - (static_cast<float>(i) + 0.5f) * kStepDepth;
    AddBox(terraces, {0, height / 2, z}, {kWidth, height, kStepDepth});
    AddBox(seats, {0, height + 0.2f, z + 0.1f}, {kWidth - 0.6f, 0.4f, 0.45f});
  }
  const float back = -kFront, roofHeight = kStepRise * kSteps + 3.2f;
  AddBox(terraces, {0, roofHeight / 2, back - 0.2f}, {kWidth, roofHeight, 0.4f});
  for (const float x : {-kWidth / 2 + 0.3f, kWidth / 2 - 0.3f})
    AddBox(roof, {x, roofHeight / 2, kFront - 0.3f}, {0.3f, roofHeight, 0.3f});
  AddBox(roof, {0, roofHeight + 0.15f, 0}, {kWidth + 1, 0.3f, 2 * kFront + 1.6f});
  return {{terraces.ToMesh("Stand Terraces"), kConcreteGrey, kConcreteTexture},
          {seats.ToMesh("Stand Seats"), engine::Color::White(), nullptr, 0, 0, true},
          {roof.ToMesh("Stand Roof"), kRoof, kCorrugatedTexture}};
}

// A block of offices 16 by 14 m and 18 m high, with bands of windows round it.
std::vector<SceneryPart> Building() {
  constexpr float kWidth = 16, kDepth = 14, kHeight = 18, kFloor = 3.6f;
  MeshParts walls, windows;
  AddBox(walls, {0, kHeight / 2, 0}, {kWidth, kHeight, kDepth});
  for (float y = 1.6f; y + 1.4f < kHeight; y += kFloor) AddBox(windows, {0, y + 0.7f, 0}, {kWidth + 0.1f, 1.4f, kDepth + 0.1f});
  // The windows first: the walls behind them then fail the depth test instead of being drawn over.
  return {{windows.ToMesh("Building Windows"), kWindows, nullptr, 0.9f},
          {walls.ToMesh("Building Walls"), kConcreteGrey, kConcreteTexture, 0, 0, true}};
}

// Six metres of fence along x: posts with three rails.
std::vector<SceneryPart> Fence() {
  MeshParts fence;
  for (const float x : {-3.0f, 0.0f, 3.0f}) AddBox(fence, {x, 0.9f, 0}, {0.1f, 1.8f, 0.1f});
  for (const float y : {0.45f, 1.05f, 1.7f}) AddBox(fence, {0, y, 0}, {6, 0.07f, 0.05f});
  return {{fence.ToMesh("Fence"), kSteelGrey}};
}

// A nine-metre post with its arm and lamp reaching towards the road.
std::vector<SceneryPart> LampPost() {
  MeshParts post, lamp;
  AddPrism(post, {}, 0.12f, 9, 6);
  AddBox(post, {0, 9, 1.2f}, {0.12f, 0.12f, 2.4f});
  AddBox(lamp, {0, 8.88f, 2.3f}, {0.4f, 0.14f, 0.8f});
  return {{post.ToMesh("Lamp Post"), kSteelGrey}, {lamp.ToMesh("Lamp"), kLampLight, nullptr, 0, 1}};
}

// A quay crane: four legs astride the quay, a machinery house, and its boom reaching out behind it
// (local -z), over the water.
std::vector<SceneryPart> Crane() {
  MeshParts steel;
  constexpr float kLegHeight = 30, kSpanX = 7, kSpanZ = 5;
  for (const float x : {-kSpanX, kSpanX})
    for (const float z : {-kSpanZ, kSpanZ}) AddBox(steel, {x, kLegHeight / 2, z}, {1, kLegHeight, 1});
  for (const float y : {8.0f, kLegHeight}) {
    for (const float z : {-kSpanZ, kSpanZ}) AddBox(steel, {0, y, z}, {2 * kSpanX + 1, 1.2f, 1});
    for (const float x : {-kSpanX, kSpanX}) AddBox(steel, {x, y, 0}, {1, 1.2f, 2 * kSpanZ + 1});
  }
  AddBox(steel, {0, kLegHeight + 2, 2}, {8, 4, 8});                  // machinery house
  AddBox(steel, {0, kLegHeight + 5, -14}, {2.4f, 2, 52});            // the boom
  AddBox(steel, {0, kLegHeight + 12, 0}, {1.2f, 14, 1.2f});          // its mast
  return {{steel.ToMesh("Crane"), kCraneYellow, nullptr, 0, 0, true}};
}

// A forty-foot container, painted by its copy's tint.
std::vector<SceneryPart> Container() {
  MeshParts box;
  AddBox(box, {0, 1.3f, 0}, {12.2f, 2.6f, 2.4f});
  return {{box.ToMesh("Container"), engine::Color::White(), kCorrugatedTexture, 0, 0, true}};
}

std::vector<SceneryPart> Make(SceneryKind kind) {
  switch (kind) {
    case SceneryKind::Tree:
      return Tree();
    case SceneryKind::Stand:
      return Stand();
    case SceneryKind::Building:
      return Building();
    case SceneryKind::Fence:
      return Fence();
    case SceneryKind::LampPost:
      return LampPost();
    case SceneryKind::Crane:
      return Crane();
    case SceneryKind::Container:
      break;
  }
  return Container();
}

}  // namespace

const char* SceneryKindName(SceneryKind kind) {
  switch (kind) {
    case SceneryKind::Tree:
      return "Tree";
    case SceneryKind::Stand:
      return "Stand";
    case SceneryKind::Building:
      return "Building";
    case SceneryKind::Fence:
      return "Fence";
    case SceneryKind::LampPost:
      return "Lamp Post";
    case SceneryKind::Crane:
      return "Crane";
    case SceneryKind::Container:
      break;
  }
  return "Container";
}

const std::vector<SceneryPart>& PartsOf(SceneryKind kind) {
  static std::map<SceneryKind, std::vector<SceneryPart>> made;
  auto it = made.find(kind);
  if (it == made.end()) it = made.emplace(kind, Make(kind)).first;
  return it->second;
}

float DrawDistance(SceneryKind kind) {
  switch (kind) {
    case SceneryKind::Fence:
      return 180;
    case SceneryKind::LampPost:
      return 260;
    case SceneryKind::Tree:
    case SceneryKind::Container:
      return 450;
    case SceneryKind::Building:
      return 650;  // the night's fog has all but swallowed it
    case SceneryKind::Stand:
    case SceneryKind::Crane:
      break;
  }
  return 0;
}

float FootprintRadius(SceneryKind kind) {
  switch (kind) {
    case SceneryKind::Tree:
      return 2.2f;
    case SceneryKind::Stand:
      return 10.8f;
    case SceneryKind::Building:
      return 10.7f;
    case SceneryKind::Fence:
      return 3;
    case SceneryKind::LampPost:
      return 0.5f;  // its arm leans over the wall
    case SceneryKind::Crane:
      return 9.5f;  // its legs; the boom reaches out over the water behind it
    case SceneryKind::Container:
      break;
  }
  return 6.3f;
}

}  // namespace content
