/*
 * Turns a layout into a scene by sampling its corners into a centre line and placing the road
 * objects by distance along that line and offset to its side. The line is made before the scene is
 * touched, so a loop that does not fit adds nothing. The surface follows, because its extent sizes
 * the out-of-bounds volume. Spawn points are created early and handed to the manager at the end.
 */
#include "content/tracks/track_builder.hpp"

#include <string>
#include <vector>

#include "content/scene_objects.hpp"
#include "content/tracks/centre_line.hpp"
#include "content/tracks/street_lights.hpp"
#include "content/tracks/track_meshes.hpp"
#include "content/tracks/track_parts.hpp"
#include "content/tracks/track_scenery.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "content/tracks/track_surface.hpp"
#include "game/race/KZ_CheckOutOfBounds.hpp"
#include "game/race/KZ_NoDriftZone.hpp"
#include "game/race/PositionReset.hpp"

namespace content {
namespace {

constexpr float kPointSpacing = 3;  // m between centre-line points, and so between waypoints
constexpr float kVolumeHeight = 4;  // m of the finish line and no-drift zone
constexpr float kTrapLength = 30;   // m of gravel along the loop
constexpr float kTrapInset = 2.5f;  // m of run-off between the road and the gravel
constexpr float kChequer = 1;       // m squares of the painted finish line
constexpr engine::Color kGravel{0.62f, 0.55f, 0.4f};

// A box across the whole width between the walls, from `from` to `to` along the loop (on a straight).
struct Span {
  engine::Vec3 centre, size;
  engine::Quat rotation;
};
// The box is straight and takes its direction from the middle of the stretch, so on a bend its
// ends would stray off the road. `to` must be greater than `from`, as the difference is the box's
// depth: 760 to 840 gives a box 80 m deep centred at 800.
Span Across(const TrackLayout& layout, const CentreLine& line, float from, float to, float height) {
  const CentreLinePoint middle = line.At((from + to) / 2);
  return {middle.position + engine::Vec3{0, height / 2, 0},
          {2 * WallOffset(layout), height, to - from},
          Facing(middle.forward)};
}

void AddFinish(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line) {
  const Span span = Across(layout, line, layout.finishAlong - 1, layout.finishAlong + 1, kVolumeHeight);
  engine::GameObject& finish =
      AddFinishLine(scene, span.centre, span.size, span.rotation, layout.finishReward);
  // Chequers painted across the road, in the line's own frame; they go with the line at the finish.
  MeshParts squares[2];
  // Rounds down to whole squares laid from the left edge: a 12.5 m road gets 12, with the last
  // half metre bare.
  const int across = static_cast<int>(layout.width / kChequer);
  for (int i = 0; i < across; ++i)
    for (int row = 0; row < 2; ++row) {
      // The two rows start at z = -1 and z = 0, each one square deep, so together they cover the 2
      // m depth of the finish box.
      const float x = -layout.width / 2 + static_cast<float>(i) * kChequer, z = static_cast<float>(row - 1);
      // The squares are children of the finish line, whose origin is half the box height up. With
      // a 4 m box that is 2 m, so y is -1.91 and the paint lies 0.09 m above the ground.
      const float y = 0.09f - span.centre.y;
      // Neighbours differ by one in i + row, so its parity alternates the colours. Each colour
      // collects into one mesh, painted once below.
      squares[(i + row) % 2].AddQuad({x, y, z}, {x, y, z + kChequer}, {x + kChequer, y, z + kChequer},
                                     {x + kChequer, y, z}, engine::Vec3::Up());
    }
  for (int colour = 0; colour < 2; ++colour) {
    const char* name = colour == 0 ? "Chequers White" : "Chequers Black";
    Paint(PlaceChild(finish, name, {}), squares[colour].ToMesh(name),
          colour == 0 ? engine::Color{0.95f, 0.95f, 0.95f} : engine::Color{0.05f, 0.05f, 0.05f}, name);
  }
}

void AddResetTrap(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line) {
  const float side = layout.resetSide < 0 ? -1.0f : 1.0f;
  // The trap stops half a metre short of the wall. Its width stays positive only while the wall
  // offset exceeds half the road's width by more than 3 m.
  const float inner = layout.width / 2 + kTrapInset, outer = WallOffset(layout) - 0.5f;
  // The reset point is on the centre line level with the start of the trap, facing the driving
  // direction, whichever side the trap is on.
  const CentreLinePoint start = line.At(layout.resetAlong);
  engine::GameObject& point =
      Place(scene, "Reset Point", start.position + engine::Vec3{0, kSpawnHeight, 0}, Facing(start.forward));
  const CentreLinePoint middle = line.At(layout.resetAlong + kTrapLength / 2);
  engine::GameObject& trap = Volume(
      scene, "Reset Volume", line.Beside(middle.along, side * (inner + outer) / 2) + engine::Vec3{0, 1, 0},
      {outer - inner, 2, kTrapLength}, Facing(middle.forward));
  trap.AddComponent<PositionReset>().ResetPoints = &point;
  // The gravel shows where the trap is; it follows the loop, the volume is its straight chord.
  const float from = layout.resetAlong, to = layout.resetAlong + kTrapLength;
  // Compares distances without wrapping, so the trap has to end before the loop does. Whole
  // samples are chosen: from 515, those at 515 up to but not including 545.
  const auto inside = [&](size_t i) {
    const float along = line.points()[i].along;
    return along >= from && along < to;
  };
  // On the left the offsets change sign and swap places, which keeps the leftmost edge first: 8
  // and 12 become -12 and -8.
  MeshParts gravel =
      side > 0 ? Strip(line, inner, outer, 0.05f, inside) : Strip(line, -outer, -inner, 0.05f, inside);
  Paint(Place(scene, "Gravel Trap", {}), gravel.ToMesh("Gravel Trap"), kGravel, "Gravel")
      .sharedMaterial()
      ->setMainTexture(kSandTexture);
}

void AddProps(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line) {
  // Counts across all rows, so names stay unique: rows of four and three props give "Prop 0" to
  // "Prop 6".
  int n = 0;
  for (const PropRow& row : layout.props)
    for (int i = 0; i < row.count; ++i) {
      const float along = row.along + static_cast<float>(i) * row.spacing;
      AddProp(scene, "Prop " + std::to_string(n++), row.kind, line.Beside(along, row.side),
              Facing(line.At(along).forward));
    }
}

void AddScenery(engine::Scene& scene, const TrackLayout& layout) {
  int n = 0;
  for (const SceneryBlock& block : layout.scenery) {
    // Raising the centre by half the height stands the block on the ground; one 12 m high is
    // centred at y = 6.
    engine::GameObject& object =
        Place(scene, "Scenery " + std::to_string(n++), {block.x, block.size.y / 2, block.z});
    auto& renderer = Paint(object, engine::Primitive::Box(block.size), block.color, "Scenery");
    renderer.sharedMaterial()->setMainTexture(block.texture);
    // The glow scales the block's own colour: 0.3 on a red of 0.32 emits about 0.096. At zero the
    // emission is left as it was.
    if (block.glow > 0) renderer.sharedMaterial()->SetColor(engine::kEmissionColorProperty, block.color * block.glow);
  }
}

}  // namespace

bool BuildTrack(engine::Scene& scene, const TrackLayout& layout) {
  std::string error;
  const CentreLine line = CentreLine::FromCorners(layout.corners, kPointSpacing, error);
  if (line.empty()) {
    engine::Log().Error("Track '" + layout.name + "' cannot be built: " + error);
    return false;
  }
  const GroundExtent ground = AddTrackSurface(scene, layout, line);

  std::vector<engine::Vec3> waypoints;
  for (const CentreLinePoint& p : line.points()) waypoints.push_back(p.position);
  auto& route = Place(scene, "Autopilot Route", {}).AddComponent<vehicle::AutopilotRoute>();
  route.waypoints = std::move(waypoints);
  // Gives the route the distance from the centre line to the wall, the same offset that sets the
  // width of the finish and no-drift boxes.
  route.clearance = WallOffset(layout);

  const CentreLinePoint grid = line.At(layout.gridAlong);
  auto spawnPoints = AddSpawnPoints(scene, grid.position, Facing(grid.forward));
  AddFinish(scene, layout, line);
  // Under the whole ground: whatever falls off the track lands in it.
  const engine::Vec3 middle = (ground.min + ground.max) / 2, size = ground.max - ground.min;
  // Reaches 100 m beyond the ground on every side. At 10 m high and centred at -15, its top is at
  // y = -10, clear of anything on the road.
  Volume(scene, "Out Of Bounds", {middle.x, -15, middle.z}, {size.x + 200, 10, size.z + 200})
      .AddComponent<KZ_CheckOutOfBounds>();
  AddResetTrap(scene, layout, line);
  const Span zone = Across(layout, line, layout.noDriftFrom, layout.noDriftTo, kVolumeHeight);
  Volume(scene, "No Drift Zone", zone.centre, zone.size, zone.rotation)
      .AddComponent<KZ_NoDriftZone>()
      .speedLimit = layout.noDriftSpeedLimit;
  AddProps(scene, layout, line);
  AddStreetLights(scene, layout, line);
  AddScenery(scene, layout);
  AddTrackScenery(scene, layout, line);
  // Moves the spawn points away, so nothing after this may use them.
  AddManager(scene, {layout.gameType, layout.targetTime, layout.isNight}, std::move(spawnPoints));
  return true;
}

}  // namespace content
