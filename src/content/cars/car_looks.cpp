/*
 * Gives the bare standard car its visible parts: panels, lamps, nitro flames, stripe and wheels.
 * The panel meshes are modelled in the car's own frame and sit at the root's origin, while lamps
 * and stripes are boxes placed by a Frame. Lenses are registered with a CarLamps component, which
 * makes them glow with the headlights. The low beams and wheel models are looked up on the root,
 * so the standard car must be built before it is dressed.
 */
#include "content/cars/car_looks.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/cars/car_frame.hpp"
#include "content/cars/car_lamps.hpp"
#include "content/cars/nitro_flame.hpp"
#include "content/scene_objects.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

constexpr engine::Color kHeadLens{0.8f, 0.8f, 0.76f};
constexpr engine::Color kHeadGlow{1.0f, 0.95f, 0.8f};
constexpr engine::Color kTailLens{0.4f, 0.03f, 0.03f};
constexpr engine::Color kTailGlow{1.0f, 0.08f, 0.05f};

void AddLamps(engine::GameObject& root, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  auto& lamps = root.AddComponent<CarLamps>();
  // Half a lens depth behind the tail, so the lens stands on the panel instead of sinking into it.
  const float tailY = f.Y(f.tailTop() - 0.09f), rear = -f.halfLength() - kLensDepth / 2;
  const engine::Vec3 tailLens{looks.tailLampWidth, 0.09f, kLensDepth};
  if (looks.tailLightBar)
    lamps.AddLens(Part(root, "Tail Lamp", {0, tailY, rear},
                       engine::Primitive::Box({f.endWidth() - 0.12f, 0.07f, kLensDepth}), kTailLens),
                  kTailGlow);
  engine::Transform* beams = root.transform().Find(vehicle::kHeadlightsChild);
  for (float side : {-1.0f, 1.0f}) {
    const std::string hand = side < 0 ? "L" : "R";
    const engine::Vec3 head = f.HeadLampAt(side);
    lamps.AddLens(Part(root, "Head Lamp " + hand, head, engine::Primitive::Box(kHeadLampLens), kHeadLens), kHeadGlow);
    if (!looks.tailLightBar) {
      // The outer edge stays 0.06 m inside the tail's drawn-in corner, the same margin the light
      // bar leaves. On the Drifter the tail is 1.6 m across, so a 0.3 m lamp is centred at 0.59 m.
      const float tailX = side * (f.endWidth() / 2 - looks.tailLampWidth / 2 - 0.06f);
      lamps.AddLens(
          Part(root, "Tail Lamp " + hand, {tailX, tailY, rear}, engine::Primitive::Box(tailLens), kTailLens),
          kTailGlow);
    }
    // The beams shine from the lamps, a little down onto the road ahead.
    if (engine::Transform* beam = beams ? beams->Find("Low Beam " + hand) : nullptr) {
      // The lamp's place is in the root's frame and setPosition takes a world position, so it is
      // converted first; this holds wherever the beam's parent sits.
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

void AddStripe(engine::GameObject& root, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  // The default stripe has zero alpha, so a design gets one only by asking for it.
  if (looks.stripe.a <= 0) return;
  constexpr float kWidth = 0.4f, kThickness = 0.01f;
  // Along the hood from the screen's foot to the nose, following its slope.
  const float run = f.halfLength() - looks.cabinFront;
  // The box is tilted by the hood's fall and is as long as the slope itself; the level run would
  // leave it short of the nose.
  const float slope = std::atan2(looks.noseDrop, run) * engine::kRadToDeg;
  Part(root, "Stripe Hood",
       {0, f.Y(looks.beltLine - looks.noseDrop / 2) + kThickness, looks.cabinFront + run / 2},
       engine::Primitive::Box({kWidth, kThickness, std::hypot(run, looks.noseDrop)}), looks.stripe,
       engine::Quat::Euler(slope, 0, 0));
  // The roof is shorter than the cabin's foot by both rakes; the stripe reaches 3 cm past it at
  // each end. On the GT that is 0.48 m of roof and 0.54 m of stripe.
  const float roofRear = looks.cabinRear + looks.rearRake, roofFront = looks.cabinFront - looks.screenRake;
  Part(root, "Stripe Roof", {0, f.Y(looks.roofLine) + 0.03f + kThickness / 2, (roofRear + roofFront) / 2},
       engine::Primitive::Box({kWidth, kThickness, roofFront - roofRear + 0.06f}), looks.stripe);
  const float deckRear = -f.halfLength() + kDeckStart;
  // The stripe's top is 1 cm above the deck, under the 1.5 cm at which the kit lays the rear
  // decal, so the decal shows over it.
  Part(root, "Stripe Deck", {0, f.Y(looks.beltLine) + kThickness / 2, (deckRear + looks.cabinRear) / 2},
       engine::Primitive::Box({kWidth, kThickness, looks.cabinRear - deckRear}), looks.stripe);
}

}  // namespace

void DressCar(engine::GameObject& root, const CarDesign& design, const BodyMeshes& meshes) {
  const Frame f{design};
  const CarLooks& looks = design.looks;
  // The kit finds the painted panels by the names Body, Haunch L and Haunch R, so a new name here
  // must also be given to AddPaint.
  Part(root, "Body", {}, meshes.body, looks.paint);
  Part(root, "Glass", {}, meshes.glass, looks.glass);
  Part(root, "Trim", {}, meshes.trim, looks.trim);
  if (meshes.haunchLeft) Part(root, "Haunch L", {}, meshes.haunchLeft, looks.paint);
  if (meshes.haunchRight) Part(root, "Haunch R", {}, meshes.haunchRight, looks.paint);
  AddLamps(root, f);
  // The underside has risen by kTailRise at the tail, so the flames' height is counted from there.
  AddNitroFlames(root, f.Y(looks.clearance) + kTailRise + 0.04f, -f.halfLength(), f.width() * 0.3f);
  AddStripe(root, f);
  // The size comes from the collider, so the wheel that is seen is as large as the one that rolls.
  // A wheel without a model is skipped.
  for (vehicle::WheelCollider* wheel : root.GetComponentsInChildren<vehicle::WheelCollider>(true))
    if (engine::GameObject* model = wheel->wheelModel()) DressWheel(*model, looks.wheels, wheel->radius);
}

void DressWheel(engine::GameObject& model, const WheelStyle& style, float radius) {
  // Cylinders stand along y; turned about z their axis lies along the axle.
  const engine::Quat axle = engine::Quat::Euler(0, 0, 90);
  Part(model, "Tyre", {}, engine::Primitive::Cylinder(radius, style.width), style.tyre, axle);
  // The rim is 2 cm wider than the tyre and so stands 1 cm proud on each side; at equal width the
  // two end faces would coincide. On the GT it measures 0.36 * 0.62 = 0.22 m in radius.
  Part(model, "Rim", {}, engine::Primitive::Cylinder(radius * style.rimShare, style.width + 0.02f), style.rim,
       axle);
}

}  // namespace content
