/*
 * Walks the loop in equal steps and builds one post per step from simple primitives. Each post is
 * turned to face the road, so its arm, lamp and beam use the same local offsets on either side.
 */
#include "content/tracks/street_lights.hpp"

#include <cmath>
#include <string>

#include "content/scene_objects.hpp"
#include "content/tracks/track_parts.hpp"
#include "content/tracks/track_surface.hpp"

namespace content {
namespace {

constexpr float kPoleHeight = 8;     // m
constexpr float kPoleOutset = 1.5f;  // m behind the wall
constexpr float kArmReach = 4;       // m from the pole towards the road
constexpr engine::Color kPoleColor{0.25f, 0.26f, 0.28f};
constexpr engine::Color kLampColor{1.0f, 0.85f, 0.6f};

}  // namespace

void AddStreetLights(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line) {
  if (layout.streetLightSpacing <= 0) return;
  // The remainder goes into the gap that closes the loop: 650 m at 40 m gives 16 posts, the last
  // at 600, with 50 m back to the first.
  const int count = static_cast<int>(std::floor(line.length() / layout.streetLightSpacing));
  for (int i = 0; i < count; ++i) {
    const float along = static_cast<float>(i) * layout.streetLightSpacing;
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const CentreLinePoint at = line.At(along);
    // Even posts stand on the right and face left, odd ones the reverse.
    const engine::Vec3 towardsRoad = RightOf(at.forward) * -side;
    engine::GameObject& post =
        Place(scene, "Street Light " + std::to_string(i),
              line.Beside(along, side * (WallOffset(layout) + kPoleOutset)), Facing(towardsRoad));
    // In the post's frame the road is straight ahead (+z).
    Paint(PlaceChild(post, "Pole", {0, kPoleHeight / 2, 0}), engine::Primitive::Cylinder(0.12f, kPoleHeight),
          kPoleColor, "Pole");
    // Centred at half its reach, so it runs from the pole to the lamp.
    Paint(PlaceChild(post, "Arm", {0, kPoleHeight, kArmReach / 2}),
          engine::Primitive::Box({0.15f, 0.15f, kArmReach}), kPoleColor, "Pole");
    // The 4 m arm less the 1.5 m outset puts the lamp 2.5 m inside the wall offset.
    engine::GameObject& lamp = PlaceChild(post, "Lamp", {0, kPoleHeight - 0.15f, kArmReach});
    Paint(lamp, engine::Primitive::Box({0.5f, 0.15f, 0.9f}), kLampColor, "Lamp")
        .sharedMaterial()
        ->SetColor(engine::kEmissionColorProperty, kLampColor);
    // Down on to the road, leaning a little towards its far side.
    engine::GameObject& beam = PlaceChild(lamp, "Beam", {}, engine::Quat::Euler(50, 0, 0));
    auto& light = beam.AddComponent<engine::Light>(engine::LightType::Spot);
    light.setColor(kLampColor);
    light.setIntensity(2.2f);
    light.setRange(30);
    light.setSpotAngle(120);
  }
}

}  // namespace content
