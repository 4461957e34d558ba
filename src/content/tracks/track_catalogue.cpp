#include "content/tracks/track_catalogue.hpp"

namespace content {
namespace {

// Along the quays, clockwise: a long start straight, a hairpin round the harbour master's office,
// a left kink, a long right sweeper and a tight right back on to the start.
TrackLayout Harbour() {
  TrackLayout t;
  t.name = "Harbour";
  t.corners = {{0, -150, 25}, {0, 150, 20}, {45, 150, 20}, {45, 20, 40}, {200, 20, 60}, {200, -150, 30}};
  t.gameType = GameType::CountDown;
  t.targetTime = 120;
  t.noDriftFrom = 760;
  t.noDriftTo = 840;
  t.resetAlong = 515;  // outside the sweeper
  t.resetSide = -1;
  t.props = {{PropKind::Cone, 256, 8, 8, 4},        // round the hairpin's apex
             {PropKind::Barrel, 398, 10.5f, 6, 3},  // outside the left kink
             {PropKind::Crate, 100, -10, 6, 1.5f},  // by the start straight
             {PropKind::Cone, 690, 8, 6, 4}};
  const engine::Color red{0.7f, 0.16f, 0.1f}, blue{0.15f, 0.3f, 0.6f}, green{0.2f, 0.48f, 0.3f},
      orange{0.85f, 0.45f, 0.1f};
  const char* steel = kCorrugatedTexture;
  t.scenery = {{-220, 0, {360, 0.04f, 700}, {0.1f, 0.3f, 0.46f}, 0, kWaterTexture},  // the sea beyond the quay
               {130, 100, {70, 12, 40}, {0.56f, 0.52f, 0.47f}, 0, steel},            // a warehouse
               {60, -40, {12.2f, 5.2f, 2.4f}, red, 0, steel},                        // containers in the yard
               {60, -43, {12.2f, 2.6f, 2.4f}, blue, 0, steel},
               {76, -40, {12.2f, 2.6f, 2.4f}, green, 0, steel},
               {76, -43, {12.2f, 5.2f, 2.4f}, orange, 0, steel},
               {120, -90, {2.4f, 5.2f, 12.2f}, blue, 0, steel},
               {123, -90, {2.4f, 2.6f, 12.2f}, red, 0, steel},
               {150, -60, {12.2f, 7.8f, 2.4f}, green, 0, steel},
               {150, -100, {12.2f, 2.6f, 2.4f}, orange, 0, steel}};
  // Lamps along the quays, a stand by the start, cranes on the quay between the start straight and
  // the sea, stacks of containers in the yard, fences and trees wherever they fit.
  t.sceneryRows = {{SceneryKind::LampPost, -1, 0, 35},
                   {SceneryKind::LampPost, 1, 0, 35, 17},
                   {SceneryKind::Stand, -1, 0.5f, 22, 15, 60},
                   {SceneryKind::Crane, -1, 2, 40, 80, 280},
                   {SceneryKind::Container, 1, 1, 13, 980, 1180, 0.5f, 3},
                   {SceneryKind::Container, 1, 9, 13, 985, 1180, 0.5f, 2},
                   {SceneryKind::Container, -1, 1, 13, 560, 700, 0.5f, 3},
                   {SceneryKind::Fence, -1, 1.5f, 6},
                   {SceneryKind::Fence, 1, 1.5f, 6},
                   {SceneryKind::Tree, 1, 7, 14, 0, 0, 4},
                   {SceneryKind::Tree, -1, 7, 16, 0, 0, 4}};
  t.scenerySeed = 11;
  t.palette.ground = {0.28f, 0.44f, 0.22f};
  t.palette.runOff = {0.58f, 0.58f, 0.56f};
  t.palette.wall = {0.18f, 0.34f, 0.62f};
  t.palette.wallTop = {0.95f, 0.75f, 0.1f};
  return t;
}

// Through the canyon, anticlockwise: a fast left, three hairpins (left, right, left) and the
// straights between them.
TrackLayout Canyon() {
  TrackLayout t;
  t.name = "Canyon";
  t.mapPrice = 6000;
  t.corners = {{0, -120, 20},   {0, 120, 35},  {-120, 120, 30}, {-120, -100, 20},
               {-80, -100, 20}, {-80, 40, 20}, {-40, 40, 20},   {-40, -120, 20}};
  t.wallHeight = 3;  // the canyon's sides
  t.gameType = GameType::FreeRide;
  t.noDriftFrom = 380;
  t.noDriftTo = 460;
  t.resetAlong = 296;  // outside the second left
  t.resetSide = 1;
  t.props = {{PropKind::Cone, 514, -8, 8, 4},       // the first hairpin's apex
             {PropKind::Cone, 678, 8, 8, 4},        // the second's
             {PropKind::Barrel, 190, 10.5f, 6, 3},  // outside the fast left
             {PropKind::Crate, 600, 10, 6, 1.5f}};
  const engine::Color rock{0.66f, 0.42f, 0.27f}, darkRock{0.55f, 0.33f, 0.22f};
  const char* stone = kSandTexture;
  t.scenery = {{45, 0, {50, 28, 300}, rock, 0, stone},  // the canyon's sides
               {-165, 0, {50, 34, 300}, darkRock, 0, stone},
               {-60, 160, {260, 24, 40}, rock, 0, stone},
               {-60, -160, {260, 20, 40}, darkRock, 0, stone},
               {-20, -42.5f, {10, 12, 105}, rock, 0, stone},  // ridges between the straights
               {-60, -37.5f, {10, 14, 105}, darkRock, 0, stone},
               {-100, 10, {10, 16, 160}, rock, 0, stone}};
  // The canyon's sides leave little room: fences along the walls, lamps, and trees in the gaps.
  t.sceneryRows = {{SceneryKind::Fence, -1, 1.5f, 6},
                   {SceneryKind::Fence, 1, 1.5f, 6},
                   {SceneryKind::LampPost, 1, 0, 45},
                   {SceneryKind::Tree, 1, 6, 18, 0, 0, 5},
                   {SceneryKind::Tree, -1, 6, 18, 0, 0, 5}};
  t.scenerySeed = 12;
  t.palette.ground = {0.78f, 0.62f, 0.4f};
  t.palette.runOff = {0.68f, 0.54f, 0.36f};
  t.palette.groundTexture = kSandTexture;
  t.palette.runOffTexture = kSandTexture;
  t.palette.road = {0.24f, 0.22f, 0.21f};
  t.palette.wall = {0.55f, 0.34f, 0.22f};
  t.palette.wallTop = {0.42f, 0.26f, 0.17f};
  t.palette.kerbA = {0.95f, 0.8f, 0.1f};
  t.palette.kerbB = {0.12f, 0.12f, 0.12f};
  return t;
}

// A city block at night, clockwise: a long right sweeper, a run of rights with a left flick before
// the last, lit by street lights.
TrackLayout Midnight() {
  TrackLayout t;
  t.name = "Midnight";
  t.mapPrice = 12000;
  t.corners = {{0, -150, 30},  {0, 120, 70},   {150, 200, 30}, {260, 60, 35},
               {200, -60, 25}, {120, -40, 20}, {80, -150, 30}};
  t.gameType = GameType::CountDown;
  t.targetTime = 100;
  t.isNight = true;
  t.noDriftFrom = 440;
  t.noDriftTo = 520;
  t.resetAlong = 205;  // outside the sweeper
  t.resetSide = -1;
  t.props = {{PropKind::Cone, 760, -8, 7, 4},        // the left flick's apex
             {PropKind::Barrel, 380, -10.5f, 6, 3},  // outside the third right
             {PropKind::Crate, 120, 10, 6, 1.5f}};
  t.streetLightSpacing = 40;
  // Office blocks with their windows lit.
  const engine::Color concrete{0.32f, 0.33f, 0.4f}, glass{0.25f, 0.3f, 0.42f};
  t.scenery = {{60, 20, {40, 30, 60}, concrete, 0.3f},  {140, 90, {40, 45, 40}, glass, 0.4f},
               {-60, 0, {40, 25, 120}, concrete, 0.3f}, {100, -200, {120, 20, 30}, glass, 0.35f},
               {320, 80, {40, 35, 60}, concrete, 0.3f}, {120, 260, {80, 30, 30}, glass, 0.4f}};
  // Towers along the outside of the block, their windows lit, a stand by the start, fences and the
  // trees of the pavements; the street lights are the track's own.
  t.sceneryRows = {{SceneryKind::Stand, -1, 0.5f, 22, 20, 70},
                   {SceneryKind::Fence, -1, 1.5f, 6},
                   {SceneryKind::Fence, 1, 1.5f, 6},
                   {SceneryKind::Building, -1, 9, 42, 0, 0, 4},
                   {SceneryKind::Building, 1, 9, 48, 0, 0, 4},
                   {SceneryKind::Tree, 1, 7, 12, 0, 0, 3},
                   {SceneryKind::Tree, -1, 7, 12, 0, 0, 3}};
  t.scenerySeed = 13;
  t.palette.ground = {0.16f, 0.24f, 0.13f};
  t.palette.runOff = {0.42f, 0.42f, 0.44f};
  t.palette.road = {0.16f, 0.16f, 0.17f};
  t.palette.wall = {0.78f, 0.78f, 0.8f};
  return t;
}

}  // namespace

const std::vector<TrackEntry>& Tracks() {
  static const std::vector<TrackEntry> tracks = {
      {kHarbourSceneIndex, Harbour()}, {kCanyonSceneIndex, Canyon()}, {kMidnightSceneIndex, Midnight()}};
  return tracks;
}

}  // namespace content
