/*
 * Assembles the free-roam scene from code, in one pass. BuildFreeRoam adds the walker's bindings
 * to the engine's input map, lays out the ground, scenery, parked cars and spawn points, then the
 * camera and the HUD. The managers come last because they are given what was made before them: the
 * camera, the spawn points and the HUD's join panel and button. The button's click is then led
 * back to the network manager, which spawns the walker.
 */
#include "content/free_roam/free_roam_scene.hpp"

#include <string>
#include <vector>

#include "content/chase_camera.hpp"
#include "content/free_roam/free_roam_hud.hpp"
#include "content/free_roam/walker.hpp"
#include "content/options_panel.hpp"
#include "content/scene_music.hpp"
#include "content/scene_objects.hpp"
#include "content/tracks/track_meshes.hpp"
#include "content/tracks/track_parts.hpp"
#include "game/character/walker_input.hpp"
#include "game/multiplayer/QMX_NetManagerEnterExit.hpp"
#include "game/multiplayer/QMX_NetVehicle.hpp"
#include "game/multiplayer/free_roam_bounds.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/network/network.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kHalfGround = 200;    // m: the ground is 400 m square
// With 400 m of ground this divides each side into 16 cells.
constexpr float kGroundCell = 25;     // m; ray casts stay exact on triangles this size
constexpr float kBoundsInset = 5;     // m inside the ground's edge counts as out
constexpr float kCarSpacing = 8;      // m between parked cars
constexpr float kWalkerHeight = 1.05f;  // m: a 2 m capsule just above the ground
constexpr Color kGrass{0.34f, 0.5f, 0.28f}, kAsphalt{0.2f, 0.2f, 0.22f}, kLot{0.28f, 0.28f, 0.3f},
    kRamp{0.75f, 0.55f, 0.2f};

struct Block {
  const char* name;
  Vec3 centre, size;
  Color color;
};

// Buildings beside the roads, solid to walkers and cars alike.
constexpr Block kBuildings[] = {
    {"Building 0", {-24, 6, 30}, {16, 12, 20}, {0.62f, 0.58f, 0.52f}},
    {"Building 1", {26, 9, 40}, {18, 18, 24}, {0.5f, 0.55f, 0.62f}},
    {"Building 2", {-26, 4, 110}, {20, 8, 30}, {0.7f, 0.45f, 0.35f}},
    {"Building 3", {28, 12, 120}, {16, 24, 16}, {0.45f, 0.48f, 0.5f}},
    {"Building 4", {60, 5, 60}, {14, 10, 14}, {0.65f, 0.65f, 0.6f}},
    {"Building 5", {-60, 7, 100}, {22, 14, 18}, {0.55f, 0.5f, 0.45f}},
};

// Both ramps stand on a road: Ramp 0 on the Main Road (z from 10 to 190), Ramp 1 on the Cross Road
// (z from 74 to 86). At 8 m wide they leave 2 m of the 12 m road free on either side.
struct Ramp {
  const char* name;
  Vec3 centre;
  float yaw;  // degrees: the way up
};
constexpr Ramp kRamps[] = {{"Ramp 0", {0, 1.2f, 45}, 0}, {"Ramp 1", {-70, 1.2f, 80}, -90}};
constexpr Vec3 kRampSize{8, 0.4f, 14};
// Tied to the ramps' centre height of 1.2 m. Half the 14 m length at 11 degrees rises about 1.34 m
// and half the thickness adds 0.2 m, so the driving surface starts about 0.06 m above the ground
// and ends about 2.7 m up. A change of pitch or length needs a new centre height, or the low end
// becomes a step.
constexpr float kRampPitch = 11;  // degrees

void AddGround(engine::Scene& scene) {
  MeshParts grid = GroundGrid({-kHalfGround, 0, -kHalfGround}, {kHalfGround, 0, kHalfGround}, kGroundCell);
  engine::GameObject& ground = Place(scene, "Ground", {});
  Paint(ground, grid.ToMesh("Ground"), kGrass, "Ground").setCastShadows(false);
  // The collider takes the grid's arrays over, so this has to follow ToMesh, which still reads
  // them.
  ground.AddComponent<engine::MeshCollider>(std::move(grid.vertices), std::move(grid.triangles));
  // The roads and the car park are paint on the ground: nothing to trip over.
  const auto paint = [&](const char* name, Vec3 centre, Vec3 size, Color color) {
    Paint(PlaceChild(ground, name, centre), engine::Primitive::Box(size), color, name).setCastShadows(false);
  };
  // The heights keep the layers apart: the car park's top is at 0.03 m and the roads' at 0.04 m,
  // so the strip where the Main Road runs 1 m into the car park (z from 10 to 11) has no two faces
  // at one height.
  paint("Car Park", {0, 0.02f, 0}, {30, 0.02f, 22}, kLot);
  paint("Main Road", {0, 0.03f, 100}, {12, 0.02f, 180}, kAsphalt);
  paint("Cross Road", {0, 0.03f, 80}, {300, 0.02f, 12}, kAsphalt);
}

void AddScenery(engine::Scene& scene) {
  for (const Block& b : kBuildings) {
    engine::GameObject& building = Place(scene, b.name, b.centre);
    building.AddComponent<engine::BoxCollider>(b.size);
    Paint(building, engine::Primitive::Box(b.size), b.color, "Building");
  }
  for (const Ramp& r : kRamps) {
    engine::GameObject& ramp = Place(scene, r.name, r.centre, engine::Quat::Euler(-kRampPitch, r.yaw, 0));
    ramp.AddComponent<engine::BoxCollider>(kRampSize);
    Paint(ramp, engine::Primitive::Box(kRampSize), kRamp, "Ramp");
  }
}

// The catalogue's first cars in a row across the car park, facing up the main road.
void ParkCars(engine::Scene& scene) {
  const auto catalogue = KZ_PlayerCars::Instance();
  // Without a catalogue the scene is still built, just with no cars.
  if (!catalogue) return;
  engine::Engine& e = engine::Engine::Current();
  const int count = std::min(kParkedCars, static_cast<int>(catalogue->playerCars.size()));
  for (int i = 0; i < count; ++i) {
    // The first car stands in the middle and the others alternate right and left: i = 1 gives 8, i
    // = 2 gives -8, i = 3 would give 16. The integer division (i + 1) / 2 makes the pairs.
    const float x = i == 0 ? 0 : (i % 2 == 1 ? 1.0f : -1.0f) * kCarSpacing * static_cast<float>((i + 1) / 2);
    engine::GameObject& car = e.Instantiate(*catalogue->playerCars[static_cast<size_t>(i)].car, {x, kSpawnHeight, 0});
    // The id follows from the car's place in the catalogue alone, so players with the same
    // catalogue get the same id for the same car.
    if (auto* view = car.GetComponent<network::NetworkView>()) view->SetSceneViewId(kFirstParkedCarViewId + i);
    auto& enterable = car.AddComponent<enterexit::EnterableVehicle>();
    // A car without a box collider keeps the component's default half size.
    if (const auto* body = car.GetComponent<engine::BoxCollider>()) enterable.halfSize = body->size() / 2;
    car.AddComponent<QMX_NetVehicle>();
  }
}

std::vector<engine::Handle<engine::GameObject>> AddWalkerSpawns(engine::Scene& scene) {
  std::vector<engine::Handle<engine::GameObject>> spawns;
  // One offset for each spawn point. If kWalkerSpawns grows without new values here, the rest are
  // filled with zeros and those walkers land on spawn 0.
  constexpr float kAcross[kWalkerSpawns] = {0, 3, -3, 6};
  for (int i = 0; i < kWalkerSpawns; ++i)
    spawns.emplace_back(&Place(scene, "Walker Spawn " + std::to_string(i), {kAcross[i], kWalkerHeight, -8}));
  return spawns;
}

}  // namespace

void BuildFreeRoam(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  walker_input::AddWalkerBindings(e.Get<engine::InputSystem>().map());
  AddDaylight(scene, false);
  AddGround(scene);
  AddScenery(scene);
  ParkCars(scene);
  std::vector<engine::Handle<engine::GameObject>> spawns = AddWalkerSpawns(scene);

  // Until the walker looks through its own eyes, the car camera shows the car park.
  engine::GameObject& camera = AddChaseCamera(scene);
  camera.transform().setPosition({0, 10, -26});
  camera.transform().LookAt({0, 0, 0});

  const FreeRoamHudParts hud = BuildFreeRoamHud(scene);
  engine::GameObject& managers = Place(scene, "Free Roam", {});
  managers.AddComponent<enterexit::EnterExitManager>().vehicleCamera = &camera;
  auto& net = managers.AddComponent<QMX_NetManagerEnterExit>();
  // The template is found by the name RegisterWalker gives it, so that must have run before.
  // Should the name hold another kind of resource, the cast leaves player null.
  net.player = std::dynamic_pointer_cast<const engine::Template>(e.Get<engine::Resources>().Load(kWalkerTemplate));
  // Read before the next line moves the vector away.
  net.spawnPos = spawns.front();
  net.spawnPoints = std::move(spawns);
  net.enableOnJoin = {hud.joinPanel};
  net.disableOnJoin = {&hud.spawnButton->gameObject()};
  // The HUD and the manager are separate objects, so the button holds a handle and a click after
  // the manager has gone is ignored.
  engine::Handle<QMX_NetManagerEnterExit> spawner = &net;
  hud.spawnButton->onClick.Subscribe([spawner] {
    if (spawner) spawner->Spawn();
  });
  auto& bounds = managers.AddComponent<FreeRoamBounds>();
  // 200 - 5 = 195 m from the centre along each axis.
  bounds.halfExtents = {kHalfGround - kBoundsInset, kHalfGround - kBoundsInset};

  AddSceneMusic(scene, Playlist::Race);
  AddOptionsApplier(scene);
}

}  // namespace content
