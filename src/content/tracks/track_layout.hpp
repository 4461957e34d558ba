#pragma once
// What a track is, as data: the centre line (a closed loop of corner points, each rounded off with
// its own radius), the road's width and run-off, its look, its race rules, and where its features
// sit, measured in metres along the loop from the start of the first straight (the one from corner
// 0 to corner 1, where the grid stands). One builder turns any layout into a scene.
#include <cstdint>
#include <string>
#include <vector>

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
};

struct TrackPalette {
  engine::Color ground{0.24f, 0.42f, 0.18f};  // grass or sand round the track
  engine::Color runOff{0.55f, 0.52f, 0.45f};  // between the road and the walls
  engine::Color road{0.12f, 0.12f, 0.13f};
  engine::Color line{0.92f, 0.92f, 0.9f};  // edge lines
  engine::Color kerbA{0.8f, 0.1f, 0.08f};
  engine::Color kerbB{0.95f, 0.95f, 0.95f};
  engine::Color wall{0.7f, 0.7f, 0.72f};
  engine::Color wallTop{0.85f, 0.15f, 0.1f};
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

  TrackPalette palette;
};

}  // namespace content
