/*
 * Works out where the layout's scenery rows stand and draws them as instanced meshes. PlaceScenery
 * sends the rows in order through one Placer and one random generator, and each copy is dressed,
 * set beyond the wall and kept only if it fits. AddTrackScenery then groups the kept copies by
 * kind and makes one object per part of that kind. Rows share the generator and the list of taken
 * ground, so a layout gives the same result each time, but changing one row can alter the rows
 * after it.
 */
#include "content/tracks/track_scenery.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scene_objects.hpp"
#include "content/tracks/track_surface.hpp"

namespace content {
namespace {

using engine::Vec3;

constexpr float kContainerHeight = 2.6f;  // m, one container on another
constexpr engine::Color kContainerPaints[] = {{0.7f, 0.16f, 0.1f}, {0.15f, 0.3f, 0.6f}, {0.2f, 0.48f, 0.3f},
                                              {0.85f, 0.45f, 0.1f}, {0.55f, 0.56f, 0.58f}, {0.5f, 0.12f, 0.35f}};
constexpr engine::Color kSeatPaints[] = {{0.15f, 0.3f, 0.7f}, {0.75f, 0.12f, 0.1f}, {0.9f, 0.75f, 0.1f}};
constexpr engine::Color kCranePaints[] = {{1, 1, 1}, {0.85f, 0.3f, 0.2f}};

float HorizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The least distance on the ground from `p` to the centre line's segments.
float DistanceToLine(const CentreLine& line, Vec3 p) {
  const auto& points = line.points();
  // This large value is also the answer for a line without points.
  float best = 1e9f;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 a = points[i].position, b = points[(i + 1) % points.size()].position;
    const float dx = b.x - a.x, dz = b.z - a.z, length2 = dx * dx + dz * dz;
    // Clamping keeps the nearest point within the segment: from (0, 0) to (10, 0), a point at (13,
    // 4) gives t = 1.3, cut to 1, and a distance of 5. Two equal points have no direction, so t
    // stays 0 instead of dividing by zero.
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.0f, 1.0f) : 0;
    best = std::min(best, std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t)));
  }
  return best;
}

// Treats the footprint as a square, so it is a little strict at the block's corners. A block 20 m
// wide at x = 100 keeps a radius of 3 m out between 87 and 113.
bool InBlock(const SceneryBlock& block, Vec3 p, float radius) {
  return std::abs(p.x - block.x) < block.size.x / 2 + radius && std::abs(p.z - block.z) < block.size.z / 2 + radius;
}

template <size_t N>
engine::Color Pick(engine::Random& random, const engine::Color (&paints)[N]) {
  // Relies on the whole-number Range leaving out its upper bound; N itself would be past the end.
  return paints[static_cast<size_t>(random.Range(0, static_cast<int>(N)))];
}

// The size and paint of one copy of `kind`, drawn from `random`.
engine::MeshInstance Dress(SceneryKind kind, engine::Random& random) {
  engine::MeshInstance copy;
  switch (kind) {
    case SceneryKind::Tree: {
      const float size = random.Range(0.8f, 1.35f), green = random.Range(0.8f, 1.15f);
      copy.scale = Vec3::One() * size;
      // All three channels share `green`, so trees differ mostly in brightness and only slightly
      // in hue.
      copy.tint = {green * random.Range(0.85f, 1.1f), green, green * random.Range(0.8f, 1.0f), 1};
      break;
    }
    case SceneryKind::Building: {
      // Only the height varies, so the footprint radius worked out in Row is the same for every
      // building.
      copy.scale = {1, random.Range(0.7f, 1.8f), 1};
      const float shade = random.Range(0.75f, 1.05f);
      copy.tint = {shade, shade, shade * random.Range(0.95f, 1.1f), 1};
      break;
    }
    case SceneryKind::Stand:
      copy.tint = Pick(random, kSeatPaints);
      break;
    case SceneryKind::Crane:
      copy.tint = Pick(random, kCranePaints);
      break;
    case SceneryKind::Container:
      copy.tint = Pick(random, kContainerPaints);
      break;
    case SceneryKind::Fence:
    case SceneryKind::LampPost:
      break;
  }
  return copy;
}

// `placed` and `radii` run in parallel and must grow together, since Fits reads both by one index.
struct Placer {
  const TrackLayout& layout;
  const CentreLine& line;
  GroundExtent ground;
  float wallOuter;  // m from the centre line to the walls' outer faces
  std::vector<PlacedScenery> placed;
  std::vector<float> radii;  // of each placed copy's footprint

  bool Fits(Vec3 p, float radius) const {
    if (p.x - radius < ground.min.x || p.x + radius > ground.max.x || p.z - radius < ground.min.z ||
        p.z + radius > ground.max.z)
      return false;
    // The distance is taken to the whole loop, not just the stretch the row follows, so a copy
    // cannot land on another part of the track that runs close by.
    if (DistanceToLine(line, p) < wallOuter + kSceneryClearance + radius) return false;
    for (const SceneryBlock& block : layout.scenery)
      if (InBlock(block, p, radius)) return false;
    for (size_t i = 0; i < placed.size(); ++i)
      if (HorizontalDistance(placed[i].instance.position, p) < radii[i] + radius) return false;
    return true;
  }

  void Row(const SceneryRow& row, engine::Random& random) {
    const float side = row.side < 0 ? -1.0f : 1.0f;
    // Without a `to` beyond `from` the row goes one full lap: from 50 on a loop of 1000 m it runs
    // to 1050.
    const float to = row.to > row.from ? row.to : row.from + line.length();
    // The step is at least 1 m, so a spacing of 0 still ends.
    for (float along = row.from; along < to; along += std::max(row.spacing, 1.0f)) {
      engine::MeshInstance copy = Dress(row.kind, random);
      const float scale = std::max(copy.scale.x, copy.scale.z), radius = FootprintRadius(row.kind) * scale;
      // May fall below 0 or past the loop's length, so Beside and At have to accept such
      // distances.
      const float at = along + random.Range(-row.jitter, row.jitter);
      // Adding the radius puts the copy's near edge, not its centre, at `beyond`; jitter only
      // pushes outwards. With `beyond` 2, radius 3 and jitter 1 the centre lies 5 to 6 m past the
      // clearance.
      const float out = wallOuter + kSceneryClearance + row.beyond + radius + random.Range(0.0f, row.jitter);
      copy.position = line.Beside(at, side * out);
      const Vec3 towardsRoad = RightOf(line.At(at).forward) * -side;
      // Yaw is measured from +z towards +x, so a road lying in the +x direction gives 90 degrees.
      copy.yawDegrees = std::atan2(towardsRoad.x, towardsRoad.z) * engine::kRadToDeg;
      const int stack = row.stack > 1 ? random.Range(1, row.stack + 1) : 1;
      // Comes after every random draw, so a copy left out uses up the same numbers as one kept,
      // and moving a scenery block does not reshuffle the sizes and paint of the rest.
      if (!Fits(copy.position, radius)) continue;
      for (int level = 0; level < stack; ++level) {
        engine::MeshInstance layer = copy;
        // A stack of 3 has its layers at 0, 2.6 and 5.2 m.
        layer.position.y = kContainerHeight * static_cast<float>(level);
        placed.push_back({row.kind, layer});
        radii.push_back(level == 0 ? radius : 0);  // the stack stands on one footprint
      }
    }
  }
};

}  // namespace

std::vector<PlacedScenery> PlaceScenery(const TrackLayout& layout, const CentreLine& line) {
  Placer placer{layout, line, GroundExtentOf(layout, line), WallOffset(layout) + kWallThickness, {}, {}};
  engine::Random random(layout.scenerySeed);
  // Earlier rows claim their ground first; a later copy that would overlap them is dropped.
  for (const SceneryRow& row : layout.sceneryRows) placer.Row(row, random);
  // A member is not moved out on return by itself, so without std::move the list would be copied.
  return std::move(placer.placed);
}

void AddTrackScenery(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line) {
  if (!engine::CurrentEngine().Get<engine::RenderSystem>().device().drawsScenery()) return;
  const std::vector<PlacedScenery> placed = PlaceScenery(layout, line);
  for (const SceneryKind kind : kSceneryKinds) {
    std::vector<engine::MeshInstance> copies;
    for (const PlacedScenery& p : placed)
      if (p.kind == kind) copies.push_back(p.instance);
    if (copies.empty()) continue;
    for (const SceneryPart& part : PartsOf(kind)) {
      const std::string name = std::string("Scenery ") + SceneryKindName(kind) + " " + part.mesh->name();
      auto material = std::make_shared<engine::Material>(name);
      material->setColor(part.color);
      if (part.texture) material->setMainTexture(part.texture);
      // The night share is added on top of the part's constant glow; at 0 the emission colour is
      // left unset.
      const float glow = part.glow + (layout.isNight ? part.nightGlow : 0);
      if (glow > 0) material->SetColor(engine::kEmissionColorProperty, part.color * glow);
      // Each part takes its own list, because the tints may be overwritten and the list is moved
      // away, while `copies` serves the next part too.
      std::vector<engine::MeshInstance> own = copies;
      if (!part.tinted)
        for (engine::MeshInstance& copy : own) copy.tint = engine::Color::White();
      Place(scene, name, {})
          .AddComponent<engine::MeshInstances>(part.mesh, std::move(material), std::move(own))
          .setDrawDistance(DrawDistance(kind));
    }
  }
}

}  // namespace content
