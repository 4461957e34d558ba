#include "content/menu/showroom_stage.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/cars/profile_mesh.hpp"
#include "content/menu/sign_letters.hpp"
#include "content/scene_objects.hpp"
#include "content/ui_parts.hpp"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kTurntableRadius = 3.4f;  // m: room round the longest car as it turns
constexpr float kFloorTop = -0.06f;       // m: the turntable stands this much proud of the floor
constexpr float kWallThickness = 0.2f;
constexpr float kWainscotHeight = 1.3f;

constexpr Color kFloor{0.2f, 0.21f, 0.23f};
constexpr Color kTurntable{0.1f, 0.1f, 0.12f};
constexpr Color kWall{0.44f, 0.45f, 0.47f};
constexpr Color kWainscot{0.14f, 0.15f, 0.17f};
constexpr Color kCeiling{0.09f, 0.09f, 0.1f};
constexpr Color kAccent{1.0f, 0.52f, 0.12f};  // the game's orange, glowing
constexpr Color kLightPanel{0.95f, 0.96f, 1.0f};
constexpr Color kLine{0.42f, 0.42f, 0.38f};
constexpr Color kToolChest{0.7f, 0.08f, 0.07f};
constexpr Color kRubber{0.06f, 0.06f, 0.065f};
constexpr Color kDoor{0.55f, 0.57f, 0.6f};

// The room is drawn in few pieces, one mesh per material: on the software renderer every draw has
// its own cost, whatever its size.
engine::MeshRenderer& Piece(GameObject& room, const std::string& name, const PanelMesh& mesh, Color color) {
  return Paint(PlaceChild(room, name, {}), mesh.Build("Showroom " + name), color, name);
}

// A piece that lights itself and throws no shadow: it costs none of the lit shader's few lights. Its
// colour is a dimmed one, alpha and all, so it is drawn opaque whatever that alpha says.
void Glowing(engine::MeshRenderer& renderer, Color glow) {
  renderer.sharedMaterial()->setShaderName(std::string(engine::kOpaqueShader));
  renderer.sharedMaterial()->SetColor(engine::kEmissionColorProperty, glow);
  renderer.setCastShadows(false);
}

// A box against the wall that `turn` quarter turns bring round from the north wall (+z), given as
// for the north wall: `along` it, `up` from the floor's top, `out` from its face into the room.
void WallBox(PanelMesh& mesh, int turn, float along, float up, float out, Vec3 size) {
  const float face = kShowroomHalfSize - out;
  const Vec3 at[] = {{along, kFloorTop + up, face}, {face, kFloorTop + up, -along},
                     {-along, kFloorTop + up, -face}, {-face, kFloorTop + up, along}};
  const Vec3 turned = turn % 2 == 0 ? size : Vec3{size.z, size.y, size.x};
  mesh.Box(at[turn % 4], turned);
}

// The floor is a frame round a square the turntable covers, so that the floor under the turntable
// is not painted only to be painted over.
void BuildFloor(GameObject& room) {
  const float half = kShowroomHalfSize, hole = kTurntableRadius * 0.7f, band = half - hole;
  const float y = kFloorTop - 0.05f;
  PanelMesh floor;
  floor.Box({0, y, (half + hole) / 2}, {2 * half, 0.1f, band});
  floor.Box({0, y, -(half + hole) / 2}, {2 * half, 0.1f, band});
  floor.Box({-(half + hole) / 2, y, 0}, {band, 0.1f, 2 * hole});
  floor.Box({(half + hole) / 2, y, 0}, {band, 0.1f, 2 * hole});
  Piece(room, "Floor", floor, kFloor);

  // A parking bay painted round the turntable.
  constexpr float kBay = 4.6f, kLineWidth = 0.08f;
  PanelMesh lines;
  for (float side : {-1.0f, 1.0f}) {
    lines.Box({side * kBay, kFloorTop + 0.005f, 0}, {kLineWidth, 0.01f, 2 * kBay + kLineWidth});
    lines.Box({0, kFloorTop + 0.005f, side * kBay}, {2 * kBay - kLineWidth, 0.01f, kLineWidth});
  }
  Piece(room, "Bay Lines", lines, kLine);

  const float height = -kFloorTop;
  Paint(PlaceChild(room, "Turntable", {0, -height / 2, 0}), engine::Primitive::Cylinder(kTurntableRadius, height),
        kTurntable, "Turntable");
  Glowing(Paint(PlaceChild(room, "Turntable Rim", {0, kFloorTop + 0.01f, 0}),
                engine::Primitive::Cylinder(kTurntableRadius + 0.1f, 0.02f), kAccent * 0.1f, "Turntable Rim"),
          kAccent);
}

// Plaster above a dark wainscot with a glowing line along its top, and light boxes on every wall;
// the plaster starts where the wainscot ends, so no pixel of a wall is painted twice.
void BuildWalls(GameObject& room) {
  const float across = 2 * kShowroomHalfSize, plaster = kShowroomHeight - kFloorTop - kWainscotHeight;
  PanelMesh walls, wainscot, accent, boxes;
  for (int turn = 0; turn < 4; ++turn) {
    WallBox(walls, turn, 0, kWainscotHeight + plaster / 2, -kWallThickness / 2, {across, plaster, kWallThickness});
    WallBox(wainscot, turn, 0, kWainscotHeight / 2, 0.05f, {across, kWainscotHeight, 0.1f});
    WallBox(accent, turn, 0, kWainscotHeight, 0.11f, {across, 0.06f, 0.02f});
    // Clear of the roller door in the middle of the south wall.
    for (float along : {-11.0f, -6.0f, 6.0f, 11.0f}) WallBox(boxes, turn, along, 4.7f, 0.04f, {0.5f, 3.6f, 0.08f});
  }
  Piece(room, "Walls", walls, kWall);
  Piece(room, "Wainscot", wainscot, kWainscot);
  Glowing(Piece(room, "Accent Line", accent, kAccent * 0.1f), kAccent);
  Glowing(Piece(room, "Light Boxes", boxes, kLightPanel * 0.6f), kLightPanel * 0.85f);
}

void BuildCeiling(GameObject& room) {
  const float across = 2 * kShowroomHalfSize;
  PanelMesh ceiling, panels;
  ceiling.Box({0, kShowroomHeight + 0.05f, 0}, {across, 0.1f, across});
  // Long light panels over the turntable, as a studio hangs them.
  for (float x : {-2.4f, 0.0f, 2.4f}) panels.Box({x, kShowroomHeight - 0.03f, 0}, {0.8f, 0.06f, 7.5f});
  Piece(room, "Ceiling", ceiling, kCeiling);
  Glowing(Piece(room, "Light Panels", panels, kLightPanel * 0.6f), kLightPanel);
}

// A stack of four tyres standing on the floor, lofted up its axis: treads with grooves between them.
PanelMesh TyreStack() {
  constexpr int kSides = 12, kTyres = 4;
  constexpr float kRadius = 0.34f, kGroove = 0.04f, kTyre = 0.25f;
  const auto ring = [](float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < kSides; ++i) {
      const float a = 2 * engine::kPi * static_cast<float>(i) / kSides;
      points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
  };
  std::vector<Station> stations;
  for (int tyre = 0; tyre < kTyres; ++tyre) {
    const float foot = static_cast<float>(tyre) * kTyre;
    stations.push_back({foot, ring(kRadius - kGroove)});
    stations.push_back({foot + 0.02f, ring(kRadius)});
    stations.push_back({foot + kTyre - 0.02f, ring(kRadius)});
    stations.push_back({foot + kTyre, ring(kRadius - kGroove)});
  }
  PanelMesh stack;
  stack.Loft(stations);
  return stack;
}

static_assert(SignSpells(kGameTitle), "a letter of the game's title has no tubes in sign_letters.hpp");

// The game's title in orange neon on a dark board, high on the north wall, which the orbit turns
// to face as it goes round.
void BuildTitleSign(GameObject& room) {
  constexpr float kUnit = 0.24f, kTube = 0.07f, kPitch = kSignLetterWidth * kUnit + 0.28f, kFoot = 3.4f;
  const float face = kShowroomHalfSize - 0.03f, width = static_cast<float>(kGameTitle.size()) * kPitch - 0.28f;
  PanelMesh board, tubes;
  board.Box({0, kFloorTop + kFoot + kSignLetterHeight * kUnit / 2, kShowroomHalfSize - 0.015f},
            {width + 0.8f, kSignLetterHeight * kUnit + 0.6f, 0.03f});
  float left = -width / 2;
  for (char c : kGameTitle) {
    if (const SignLetter* letter = FindSignLetter(c))
      for (int i = 0; i < letter->count; ++i) {
        const Tube& t = letter->tubes[static_cast<size_t>(i)];
        const Vec3 a{left + t.x0 * kUnit, kFloorTop + kFoot + t.y0 * kUnit, face - 0.01f};
        const Vec3 b{left + t.x1 * kUnit, kFloorTop + kFoot + t.y1 * kUnit, face - 0.01f};
        // A flat tube facing the room, run on by half its width so that the tubes of a letter meet.
        const Vec3 along = (b - a).Normalized() * (kTube / 2), across{-along.y, along.x, 0};
        tubes.Pane({a - along - across, b + along - across, b + along + across, a - along + across}, {0, 0, -1});
      }
    left += kPitch;
  }
  Piece(room, "Title Board", board, kWainscot);
  Glowing(Piece(room, "Title Sign", tubes, kAccent * 0.1f), kAccent);
}

// What makes it a garage: a roller door, a tool chest and stacks of tyres along the walls.
void BuildFittings(GameObject& room) {
  const float wall = kShowroomHalfSize;
  constexpr float kDoorWidth = 7, kDoorHeight = 5;
  PanelMesh door;
  WallBox(door, 2, 0, kDoorHeight / 2, 0.1f, {kDoorWidth, kDoorHeight, 0.12f});
  for (int slat = 1; slat < 6; ++slat)
    WallBox(door, 2, 0, static_cast<float>(slat) * kDoorHeight / 6, 0.18f, {kDoorWidth, 0.06f, 0.04f});
  Piece(room, "Roller Door", door, kDoor);

  PanelMesh chest, drawers;
  chest.Box({wall - 0.45f, kFloorTop + 0.55f, 5}, {0.7f, 1.1f, 1.6f});
  for (int drawer = 0; drawer < 4; ++drawer)
    drawers.Box({wall - 0.81f, kFloorTop + 0.25f + static_cast<float>(drawer) * 0.24f, 5}, {0.02f, 0.04f, 1.3f});
  Piece(room, "Tool Chest", chest, kToolChest);
  Piece(room, "Drawers", drawers, kRubber);

  // The loft runs along z: turned a quarter about x, the stack stands up from its object.
  const auto stack = TyreStack().Build("Showroom Tyre Stack");
  for (const auto& [name, at] : {std::pair{"Tyre Stack 1", Vec3{-wall + 0.6f, kFloorTop, 6}},
                                 std::pair{"Tyre Stack 2", Vec3{-wall + 0.6f, kFloorTop, 7.4f}},
                                 std::pair{"Tyre Stack 3", Vec3{wall - 0.6f, kFloorTop, -6}}})
    Paint(PlaceChild(room, name, at, engine::Quat::Euler(-90, 0, 0)), stack, kRubber, name);
}

// The room is lit as the light panels would light it: one light from high above the camera's first
// view, and grey bounce light off the walls. It has no lamps: every local light costs every lit pixel
// on the software renderer, and the room fills the screen. It hides the sky, so the scene has none.
void LightRoom(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  engine::GameObject& above = Place(scene, "Ceiling Light", {}, engine::Quat::Euler(52, 140, 0));
  auto& light = above.AddComponent<engine::Light>(engine::LightType::Directional);
  light.setIntensity(0.85f);
  light.setColor({1.0f, 0.98f, 0.94f});
  engine::RenderSettings& settings = e.Get<engine::RenderSystem>().settings();
  settings = {};  // the settings outlive the scene: nothing of a track's sky or fog stays
  settings.sun = &light;
  settings.ambientLight = {0.4f, 0.41f, 0.44f, 1};
}

}  // namespace

GameObject& BuildShowroomStage(engine::Scene& scene) {
  LightRoom(scene);
  GameObject& room = Place(scene, "Showroom", {});
  BuildFloor(room);
  BuildWalls(room);
  BuildCeiling(room);
  BuildFittings(room);
  BuildTitleSign(room);
  // The cars stand on this, as they did on the old stage: its top is the spot's foot.
  Place(scene, "Showroom Floor", {0, -0.05f, 0})
      .AddComponent<engine::BoxCollider>(Vec3{2 * kShowroomHalfSize, 0.1f, 2 * kShowroomHalfSize});
  return Place(scene, "Showroom Spot", {0, 0.6f, 0});
}

}  // namespace content
