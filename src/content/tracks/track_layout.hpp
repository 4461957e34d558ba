#pragma once
// What a track is, as data: the centre line (a closed loop of corner points, each rounded off with
// its own radius), the road's width and run-off, its look, its race rules, and where its features
// sit, measured in metres along the loop from the start of the first straight (the one from corner
// 0 to corner 1, where the grid stands). One builder turns any layout into a scene.
#include <cstdint>
#include <string>
#include <vector>

#include "content/scenery/scenery_kinds.hpp"
#include "content/scenery/surface_textures.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "platform/engine/math.hpp"

namespace content {

// A corner of the loop: the polygon's vertex at (x, z), rounded off to an arc of `radius` metres.
struct TrackCorner {
  float x = 0, z = 0;
  float radius = 20;
};

enum class PropKind { Cone, Barrel, Crate };

// A row of `count` props starting `along` the loop, `side` metres right of the centre line (negative:
// left), `spacing` metres apart along the loop.
struct PropRow {
  PropKind kind = PropKind::Cone;
  float along = 0;
  float side = 0;
  int count = 1;
  float spacing = 2;
};

// A block of scenery beyond the walls (a warehouse, a stack of containers, a mesa, the sea): an
// upright box standing on the ground at (x, z) with no collider, glowing a little when `glow` > 0.
struct SceneryBlock {
  float x = 0, z = 0;
  engine::Vec3 size;
  engine::Color color;
  float glow = 0;  // share of its own colour it gives off, for lit windows at night
  const char* texture = kConcreteTexture;  // the surface it shows (surface_textures.hpp)
};

// A row of one kind of scenery beyond a wall, every `spacing` metres from `from` to `to` along the loop
// (`to` 0: round the whole loop), on the `side` of the road (+1 right, -1 left), its footprint
// `beyond` metres past the walls' clearance (kSceneryClearance), each copy moved up to `jitter` metres and facing the road.
// Containers stand in stacks of 1 to `stack`. Whatever would come within the walls' clearance
// anywhere on the loop, into a scenery block, onto another copy or off the ground is left out.
struct SceneryRow {
  SceneryKind kind = SceneryKind::Tree;
  float side = 1;
  float beyond = 2;
  float spacing = 20;
  float from = 0, to = 0;
  float jitter = 0;
  int stack = 1;
};

struct TrackPalette {
  engine::Color ground{0.24f, 0.42f, 0.18f};  // grass or sand round the track
  engine::Color runOff{0.55f, 0.52f, 0.45f};  // between the road and the walls
  engine::Color road{0.2f, 0.2f, 0.21f};
  engine::Color line{0.92f, 0.92f, 0.9f};  // edge lines
  engine::Color kerbA{0.8f, 0.1f, 0.08f};
  engine::Color kerbB{0.95f, 0.95f, 0.95f};
  engine::Color wall{0.7f, 0.7f, 0.72f};
  engine::Color wallTop{0.85f, 0.15f, 0.1f};
  // The surfaces the colours tint (surface_textures.hpp); the road is always asphalt, the walls concrete.
  const char* groundTexture = kGrassTexture;
  const char* runOffTexture = kConcreteTexture;
};

struct TrackLayout {
  std::string name;  // e.g. "Harbour"; the scene's name
  std::vector<TrackCorner> corners;
  float width = 12;  // m of road
  float runOff = 7;  // m from each road edge to the wall
  float wallHeight = 1.2f;

  GameType gameType = GameType::CountDown;
  float targetTime = 120;  // s, for a countdown
  bool isNight = false;
  int32_t finishReward = 500;  // coins at the finish line
  int32_t mapPrice = 0;        // coins to unlock the track in the menu; 0: open from the start

  float gridAlong = 30;    // m: spawn point 0; the others stand behind it
  float finishAlong = 10;  // m: the finish line across the road
  // The no-drift zone covers the road from noDriftFrom to noDriftTo (on one straight).
  float noDriftFrom = 0, noDriftTo = 0;
  float noDriftSpeedLimit = 70;  // km/h
  // The gravel trap with the reset volume: run-off `resetAlong` the loop on the side `resetSide`
  // (+1 right, -1 left); a car caught there is put back on the road at the trap's start.
  float resetAlong = 0;
  float resetSide = 1;
  std::vector<PropRow> props;
  float streetLightSpacing = 0;  // m between lamp posts along the loop; 0 for none
  std::vector<SceneryBlock> scenery;
  std::vector<SceneryRow> sceneryRows;  // drawn only, never in a headless run
  uint64_t scenerySeed = 1;             // the rows' jitter, sizes and paint

  TrackPalette palette;
};

}  // namespace content
