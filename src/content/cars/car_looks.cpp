/*
 * Turns a design's measurements into a car's visible parts. BuildBodyMeshes draws the body and
 * glass as side profiles and extrudes them across the width. DressCar then hangs those meshes and
 * the boxes for roof, diffuser, lamps, haunches and stripes on the root, and dresses the wheel
 * models it finds there. Positions are in the root's frame, with design heights passed through
 * Frame's Y. The stripes repeat sums made for the roof and the body profile, so those shapes must
 * change together.
 */
#include "content/cars/car_looks.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/cars/car_frame.hpp"
#include "content/cars/car_lamps.hpp"
#include "content/cars/nitro_flame.hpp"
#include "content/cars/profile_mesh.hpp"
#include "content/scene_objects.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

constexpr engine::Color kHeadLens{0.8f, 0.8f, 0.76f};
constexpr engine::Color kHeadGlow{1.0f, 0.95f, 0.8f};
constexpr engine::Color kTailLens{0.4f, 0.03f, 0.03f};
constexpr engine::Color kTailGlow{1.0f, 0.08f, 0.05f};
constexpr float kLensDepth = 0.04f;  // m

// Builds the lenses and hands each to CarLamps with its glow colour, then moves the existing beam
// lights to the head lamps. A car without beam children still gets its lenses.
void AddLamps(engine::GameObject& root, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  auto& lamps = root.AddComponent<CarLamps>();
  const float headY = f.Y(f.noseTop() - 0.08f), tailY = f.Y(f.tailTop() - 0.09f);
  // Half a lens depth beyond the body's end puts the lens's back face flush with it, so the full 4
  // cm stands proud.
  const float front = f.halfLength() + kLensDepth / 2, rear = -f.halfLength() - kLensDepth / 2;
  const engine::Vec3 tailLens{looks.tailLampWidth, 0.09f, kLensDepth};
  if (looks.tailLightBar)
    lamps.AddLens(Part(root, "Tail Lamp", {0, tailY, rear},
                       engine::Primitive::Box({f.width() - 0.12f, 0.07f, kLensDepth}), kTailLens),
                  kTailGlow);
  engine::Transform* beams = root.transform().Find(vehicle::kHeadlightsChild);
  for (float side : {-1.0f, 1.0f}) {
    const std::string hand = side < 0 ? "L" : "R";
    const engine::Vec3 head{side * f.width() * 0.33f, headY, front};
    lamps.AddLens(
        Part(root, "Head Lamp " + hand, head, engine::Primitive::Box({0.34f, 0.1f, kLensDepth}), kHeadLens),
        kHeadGlow);
    if (!looks.tailLightBar) {
      // The lamp's outer edge stays 6 cm inside the body's side: a body 1.8 m wide with 0.4 m
      // lamps gives 0.9 - 0.2 - 0.06 = 0.64 m. The light bar keeps the same margin by being 0.12 m
      // narrower than the body.
      const float tailX = side * (f.width() / 2 - looks.tailLampWidth / 2 - 0.06f);
      lamps.AddLens(
          Part(root, "Tail Lamp " + hand, {tailX, tailY, rear}, engine::Primitive::Box(tailLens), kTailLens),
          kTailGlow);
    }
    // The beams shine from the lamps, a little down onto the road ahead.
    if (engine::Transform* beam = beams ? beams->Find("Low Beam " + hand) : nullptr) {
      // The lamp's place is in the root's frame but the beam hangs under the headlights child, so
      // it is set through world space.
      beam->setPosition(root.transform().TransformPoint(head));
      beam->setLocalRotation(engine::Quat::Euler(4, 0, 0));
      if (auto* light = beam->gameObject().GetComponent<engine::Light>()) {
        light->setColor(kHeadGlow);
        light->setIntensity(1.6f);
        light->setRange(45);
        light->setSpotAngle(55);
      }
    }
  }
}

// Boxes over the rear wheels, centred on the body's sides so that half of each is buried and the
// other half stands out by archFlare. A flare of zero or less means no haunches.
void AddHaunches(engine::GameObject& root, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  if (looks.archFlare <= 0) return;
  const float height = (looks.beltLine - looks.clearance) * 0.75f;
  const float rearAxle = -f.design.chassis.wheelBase / 2;
  for (float side : {-1.0f, 1.0f})
    Part(root, side < 0 ? "Haunch L" : "Haunch R",
         {side * f.width() / 2, f.Y(looks.clearance + height / 2 + 0.04f), rearAxle},
         engine::Primitive::Box({2 * looks.archFlare, height, f.design.chassis.wheelRadius * 2.7f}),
         looks.paint);
}

// Lays thin boxes along the hood, roof and deck, leaving the glass between them bare. A stripe
// colour with zero alpha means the design has no stripe.
void AddStripe(engine::GameObject& root, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  if (looks.stripe.a <= 0) return;
  constexpr float kWidth = 0.4f, kThickness = 0.01f;
  // Along the hood from the screen's foot to the nose, following its slope.
  const float run = f.halfLength() - looks.cabinFront;
  // A drop of 0.12 m over a run of 0.9 m tips the strip about 7.6 degrees nose down. Its length is
  // the hypotenuse, about 0.908 m, because the bare run would fall short once tilted.
  const float slope = std::atan2(looks.noseDrop, run) * engine::kRadToDeg;
  Part(root, "Stripe Hood",
       {0, f.Y(looks.beltLine - looks.noseDrop / 2) + kThickness, looks.cabinFront + run / 2},
       engine::Primitive::Box({kWidth, kThickness, std::hypot(run, looks.noseDrop)}), looks.stripe,
       engine::Quat::Euler(slope, 0, 0));
  // The same roof ends as in DressCar. The roof panel is 3 cm thick from the roof line up, so the
  // stripe starts 3 cm above that line to lie on top of it.
  const float roofRear = looks.cabinRear + looks.rearRake, roofFront = looks.cabinFront - looks.screenRake;
  Part(root, "Stripe Roof", {0, f.Y(looks.roofLine) + 0.03f + kThickness / 2, (roofRear + roofFront) / 2},
       engine::Primitive::Box({kWidth, kThickness, roofFront - roofRear + 0.06f}), looks.stripe);
  // The deck's flat part begins where the body profile reaches the belt line, so the strip starts
  // there and not at the tail.
  const float deckRear = -f.halfLength() + kDeckStart;
  Part(root, "Stripe Deck", {0, f.Y(looks.beltLine) + kThickness / 2, (deckRear + looks.cabinRear) / 2},
       engine::Primitive::Box({kWidth, kThickness, looks.cabinRear - deckRear}), looks.stripe);
}

}  // namespace

BodyMeshes BuildBodyMeshes(const CarDesign& design) {
  const Frame f{design};
  const CarLooks& looks = design.looks;
  const float bottom = f.Y(looks.clearance), belt = f.Y(looks.beltLine), half = f.halfLength();
  // Side views, rear bottom first, going up the tail and forward over the top.
  const float rearOverhang = half - design.chassis.wheelBase / 2 - design.chassis.wheelRadius;
  // The first point lies level with the rear edge of the rear wheel, and the underside climbs from
  // there to the tail. With a half length of 2.2 m, a wheelbase of 2.6 m and a wheel radius of
  // 0.34 m the overhang is 0.56 m, which puts that point at -1.64.
  const std::vector<engine::Vec2> body{{-half + rearOverhang, bottom},   {-half, bottom + kTailRise},
                                       {-half, f.Y(f.tailTop())},        {-half + kDeckStart, belt},
                                       {looks.cabinFront, belt},         {half, f.Y(f.noseTop())},
                                       {half, bottom + 0.14f},           {half - 0.14f, bottom}};
  // The glass starts 2 cm below the belt line, sunk into the body, so no gap shows at the join.
  const float foot = belt - 0.02f, roof = f.Y(looks.roofLine);
  const std::vector<engine::Vec2> glass{{looks.cabinRear, foot},
                                        {looks.cabinRear + looks.rearRake, roof},
                                        {looks.cabinFront - looks.screenRake, roof},
                                        {looks.cabinFront, foot}};
  return {ExtrudedProfile(design.name + " Body", body, f.width()),
          ExtrudedProfile(design.name + " Glass", glass, f.width() * looks.cabinWidth)};
}

// The root must already have its wheel colliders and beam lights, since both are looked up here.
// The body and glass need no offset because their profiles were drawn in the car's own frame.
void DressCar(engine::GameObject& root, const CarDesign& design, const BodyMeshes& meshes) {
  const Frame f{design};
  const CarLooks& looks = design.looks;
  Part(root, "Body", {}, meshes.body, looks.paint);
  Part(root, "Glass", {}, meshes.glass, looks.glass);
  // The roof is painted: a panel over the glass, a little wider so the pillars' tops hide under it.
  const float roofRear = looks.cabinRear + looks.rearRake, roofFront = looks.cabinFront - looks.screenRake;
  Part(root, "Roof", {0, f.Y(looks.roofLine) + 0.015f, (roofRear + roofFront) / 2},
       engine::Primitive::Box({f.width() * looks.cabinWidth + 0.02f, 0.03f, roofFront - roofRear + 0.06f}),
       looks.paint);
  // The diffuser's lower edge meets the foot of the tail face, and it sticks out 4 cm behind the
  // body. The nitro flames below start 2 cm under its middle height.
  Part(root, "Diffuser", {0, f.Y(looks.clearance) + kTailRise + 0.06f, -f.halfLength() + 0.03f},
       engine::Primitive::Box({f.width() * 0.86f, 0.12f, 0.14f}), looks.trim);
  AddLamps(root, f);
  AddNitroFlames(root, f.Y(looks.clearance) + kTailRise + 0.04f, -f.halfLength(), f.width() * 0.3f);
  AddHaunches(root, f);
  AddStripe(root, f);
  // Inactive children are searched too, and a collider with no wheel model is passed over.
  for (vehicle::WheelCollider* wheel : root.GetComponentsInChildren<vehicle::WheelCollider>(true))
    if (engine::GameObject* model = wheel->wheelModel()) DressWheel(*model, looks.wheels, wheel->radius);
}

void DressWheel(engine::GameObject& model, const WheelStyle& style, float radius) {
  // Cylinders stand along y; turned about z their axis lies along the axle.
  const engine::Quat axle = engine::Quat::Euler(0, 0, 90);
  Part(model, "Tyre", {}, engine::Primitive::Cylinder(radius, style.width), style.tyre, axle);
  // The rim lies inside the tyre's radius, so it is 2 cm wider to show 1 cm on each side.
  Part(model, "Rim", {}, engine::Primitive::Cylinder(radius * style.rimShare, style.width + 0.02f), style.rim,
       axle);
}

}  // namespace content
