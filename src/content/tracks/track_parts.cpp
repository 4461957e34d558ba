/*
 * Builds the working objects of a track scene and wires their components together. Each function
 * places named objects and returns what the caller needs next: the handles from AddSpawnPoints go
 * into AddManager, and the line from AddFinishLine can be given its looks. The finish is wired
 * both ways, with the trigger on the line pointing at its manager and the manager holding the line
 * and the message.
 */
#include "content/tracks/track_parts.hpp"

#include <iterator>
#include <utility>

#include "content/scene_objects.hpp"
#include "content/ui_parts.hpp"
#include "game/race/EndTriggerV2.hpp"
#include "game/race/KZ_Prop.hpp"
#include "game/race/TriggerManagerV2.hpp"
#include "platform/network/network.hpp"

namespace content {
namespace {

constexpr engine::Color kRewardColor{1, 0.85f, 0.2f, 1};

// The box's height also decides how far AddProp lifts the prop, so it should match the height of
// the shape.
struct PropLook {
  engine::Vec3 size;  // the collider's box, m
  float mass;         // kg
  engine::Primitive shape;
  engine::Color color;
  const char* material;
};

PropLook LookOf(PropKind kind) {
  switch (kind) {
    case PropKind::Cone:
      return {
          {0.36f, 0.6f, 0.36f}, 3, engine::Primitive::Cylinder(0.16f, 0.6f), {1.0f, 0.42f, 0.05f}, "Cone"};
    case PropKind::Barrel:
      return {{0.6f, 0.9f, 0.6f}, 20, engine::Primitive::Cylinder(0.3f, 0.9f), {0.1f, 0.3f, 0.75f}, "Barrel"};
    // Leaves the switch for the return below, which also serves any value outside the enum.
    case PropKind::Crate:
      break;
  }
  return {{0.5f, 0.5f, 0.5f}, 5, engine::Primitive::Box({0.5f, 0.5f, 0.5f}), {0.6f, 0.42f, 0.22f}, "Crate"};
}

}  // namespace

engine::GameObject& Volume(engine::Scene& scene, const std::string& name, engine::Vec3 centre,
                           engine::Vec3 size, engine::Quat rotation) {
  engine::GameObject& volume = Place(scene, name, centre, rotation);
  volume.AddComponent<engine::BoxCollider>(size).setIsTrigger(true);
  return volume;
}

std::vector<engine::Handle<engine::GameObject>> AddSpawnPoints(engine::Scene& scene, engine::Vec3 start,
                                                               engine::Quat facing) {
  // Within 12 m of the first, so a grid placed just past the finish line stays clear of it.
  const engine::Vec3 offsets[] = {{0, 0, 0},  {4, 0, -6}, {-4, 0, -6}, {0, 0, -12},
                                  {-4, 0, 0}, {4, 0, 0},  {4, 0, -12}, {-4, 0, -12}};
  std::vector<engine::Handle<engine::GameObject>> points;
  for (size_t i = 0; i < std::size(offsets); ++i) {
    // Offsets are in the grid's own axes, x across and z ahead, and turn with `facing`. Unturned,
    // from a start at (100, 0, 50), point 1 stands at x 104, z 44.
    engine::Vec3 at = start + facing * offsets[i];
    // Replaces whatever height the start had, so all the points share one height.
    at.y = kSpawnHeight;
    points.emplace_back(&Place(scene, "Spawn Point " + std::to_string(i), at, facing));
  }
  return points;
}

engine::GameObject& AddFinishLine(engine::Scene& scene, engine::Vec3 centre, engine::Vec3 size,
                                  engine::Quat rotation, int32_t reward) {
  // The trigger sits on the line object, so hiding the line at the finish ends further entries.
  engine::GameObject& line = Volume(scene, "Finish Line", centre, size, rotation);
  // The reward message: a canvas of its own over the HUD, whose label the finish fills ("+500").
  engine::GameObject& message = Place(scene, "Money Text", {});
  message.AddComponent<engine::Canvas>().sortOrder = 2;
  Label(Cover(message, "Money Layer"), "Money Label", kCentre, {0, 300}, {900, 170}, "", 130).color = kRewardColor;
  message.SetActive(false);
  // The manager sits on an object of its own, so it stays active while the line or the message is
  // hidden.
  auto& finish = Place(scene, "Finish", {}).AddComponent<TriggerManagerV2>();
  finish.FinnishLineCube = &line;
  finish.MoneyText = &message;
  finish.RewardAmount = reward;
  line.AddComponent<EndTriggerV2>().triggermanagerV2 = &finish;
  return line;
}

engine::GameObject& AddProp(engine::Scene& scene, const std::string& name, PropKind kind,
                            engine::Vec3 position, engine::Quat rotation) {
  const PropLook look = LookOf(kind);
  // The box is centred on the object, so the foot is raised by half the height: 0.45 m for a
  // barrel. The lift is straight up, which suits props that are only turned about the vertical.
  engine::GameObject& prop = Place(scene, name, position + engine::Vec3{0, look.size.y / 2, 0}, rotation);
  prop.AddComponent<engine::BoxCollider>(look.size);
  prop.AddComponent<engine::Rigidbody>().setMass(look.mass);
  prop.AddComponent<KZ_Prop>();
  Paint(prop, look.shape, look.color, look.material);
  return prop;
}

KZ_GameplayManager& AddManager(engine::Scene& scene, const RaceRules& rules,
                               std::vector<engine::Handle<engine::GameObject>> spawnPoints) {
  engine::GameObject& holder = Place(scene, "Gameplay Manager", {});
  // The id is fixed, so this should run once per scene; a second manager would carry the same one.
  holder.AddComponent<network::NetworkView>().SetSceneViewId(kTrackManagerViewId);
  auto& manager = holder.AddComponent<KZ_GameplayManager>();
  // The list keeps its order, so entry 0 is still the point at the front middle of the grid.
  manager.spawnPoints = std::move(spawnPoints);
  manager.gameType = rules.gameType;
  manager.targetTime = rules.targetTime;
  manager.isNight = rules.isNight;
  return manager;
}

}  // namespace content
