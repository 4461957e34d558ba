/*
 * Hangs everything a car can be modified with under the root of a dressed car, each group on a
 * holder of its own. Parts are placed through a Frame, so one set of build functions fits the
 * proportions of every design. Spoilers, sirens and bumpers come from tables of names and build
 * functions, and the same tables answer which parts exist, so the kit and the list of names agree
 * in content and order. Panels to be painted are looked up by name on the root, which is why the
 * car must have its looks first.
 */
#include "content/cars/car_kit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "content/cars/car_frame.hpp"
#include "content/cars/decal_designs.hpp"
#include "content/cars/siren_flasher.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/customization/body_color.hpp"
#include "game/customization/mod_keys.hpp"
#include "game/customization/KZ_VehicleUpgrade_NOS.hpp"

namespace content {
namespace {

constexpr float kDecalLift = 0.015f;  // m a decal stands off the panel under it

// The holder sits at the root's origin, so positions worked out in the car's frame can be used
// unchanged for the parts under it.
engine::GameObject& Holder(engine::GameObject& root, const std::string& name) {
  return PlaceChild(root, name, {});
}

// Drawn opaque whatever alpha its colour is given (the paint, which the game darkens alpha and all).
void TakesPaint(engine::MeshRenderer& renderer) {
  renderer.sharedMaterial()->setShaderName(std::string(engine::kOpaqueShader));
}

void AddUpgrades(engine::GameObject& root, const CarDesign& design) {
  auto& upgrades = KZ_VehicleUpgrade_UpgradeManager::AddTo(Holder(root, "Upgrades"));
  engine::Transform& t = upgrades.transform();
  const CarTuning& tuning = design.tuning;
  // Relies on AddTo having made children with exactly these names. The maxima scale with the car's
  // own tuning, so each car keeps its character when upgraded: the GT's 425 N m engine tops out at
  // 850 and its 3800 N m brakes at 6840.
  t.Find("Engine")->gameObject().GetComponent<KZ_VehicleUpgrade_Engine>()->setMaxEngine(tuning.maxEngineTorque * 2);
  t.Find("Brake")->gameObject().GetComponent<KZ_VehicleUpgrade_Brake>()->setMaxBrake(tuning.brakeTorque * 1.8f);
  // The best helper is 0.2 above the car's own but never under 0.4: the Coupe's 0.1 gives 0.4, the
  // Drifter's 0.3 gives 0.5 and the GT's 0.45 gives 0.65.
  t.Find("Handling")->gameObject().GetComponent<KZ_VehicleUpgrade_Handling>()->setMaxHandling(
      std::max(0.4f, tuning.tractionHelperStrength + 0.2f));
  // The nitro comes fitted: the component says so, as the car's own flag does.
  Holder(root, "Nitro").AddComponent<KZ_VehicleUpgrade_NOS>().nosState = true;
}

// Gives every painted panel a paint component of its own, since each component holds a single
// renderer. The names must match those DressCar gives the panels.
void AddPaint(engine::GameObject& root) {
  engine::GameObject& holder = Holder(root, "Paint");
  int n = 0;
  for (const char* panel : {"Body", "Haunch L", "Haunch R"}) {
    engine::Transform* found = root.transform().Find(panel);
    auto* renderer = found ? found->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    // A design without an arch flare has no haunches; a panel that is not there is passed over and
    // uses up no number.
    if (!renderer) continue;
    TakesPaint(*renderer);
    // The count goes up once per panel found. The first takes the component that AddTo returns
    // with the manager, the others get children of the holder: on the GT the haunches become
    // Paint_2 and Paint_3.
    KZ_VehicleUpgrade_Paint& paint =
        ++n == 1 ? KZ_VehicleUpgrade_PaintManager::AddTo(holder)
                 : PlaceChild(holder, "Paint_" + std::to_string(n), {}).AddComponent<KZ_VehicleUpgrade_Paint>();
    paint.bodyRenderer = renderer;
    paint.index = 0;
  }
}

// One decal slot: the component sits on the slot and the surface that shows the image on a child.
// The plane lies flat until turned, with size.x across the car and size.y along it.
void AddDecalSlot(engine::GameObject& holder, const char* name, engine::Vec3 at, engine::Quat turn,
                  engine::Vec2 size) {
  engine::GameObject& slot = PlaceChild(holder, name, at, turn);
  slot.AddComponent<KZ_VehicleUpgrade_Decal>();
  engine::MeshRenderer& sticker = Paint(PlaceChild(slot, "Sticker", {}), engine::Primitive::Plane(size.x, size.y),
                                        engine::Color::Clear(), std::string(name) + " Sticker");
  // The panel under the sticker already throws the shadow, so a second caster would only cost a
  // draw.
  sticker.setCastShadows(false);
}

void AddDecals(engine::GameObject& root, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  engine::GameObject& holder = Holder(root, "Decals");
  auto& decals = holder.AddComponent<KZ_VehicleUpgrade_DecalManager>();
  decals.materials = DecalMaterials();
  decals.nullMaterial = EmptyDecalMaterial();

  // The hood falls by noseDrop between the windscreen's foot and the nose, so the decal is centred
  // half way along and half way down that slope and tilted with it. On the Drifter the run is
  // 2.025 - 0.35 = 1.675 m and the drop 0.22 m, a tilt of about 7.5 degrees. The length is
  // measured along the slope, not along the ground.
  const float run = f.halfLength() - looks.cabinFront;
  const float slope = std::atan2(looks.noseDrop, run) * engine::kRadToDeg;
  AddDecalSlot(holder, "FrontDecal",
               {0, f.Y(looks.beltLine - looks.noseDrop / 2) + kDecalLift, looks.cabinFront + run / 2},
               engine::Quat::Euler(slope, 0, 0), {f.width() * 0.62f, std::hypot(run, looks.noseDrop) * 0.85f});
  // The flat deck lies between the point where the tail starts to fall and the foot of the rear
  // window. On the GT that is -2.025 to -1.45 m, so the decal is centred at -1.74 m and is 0.52 m
  // long.
  const float deckRear = -f.halfLength() + kDeckStart;
  AddDecalSlot(holder, "BackDecal", {0, f.Y(looks.beltLine) + kDecalLift, (deckRear + looks.cabinRear) / 2}, {},
               {f.width() * 0.62f, (looks.cabinRear - deckRear) * 0.9f});
  // On the doors, the image's length along the car and its height up the side.
  const float sideHeight = (looks.beltLine - looks.clearance) * 0.7f;
  // Centred half way between the underside and the belt line; at 0.7 of that height the image
  // keeps a margin above and below.
  const float sideY = f.Y((looks.beltLine + looks.clearance) / 2);
  const float sideLength = f.design.chassis.wheelBase * 0.6f;
  // A quarter turn about the car's length stands the plane upright with its upper face outward:
  // +90 degrees on the left turns up into left, -90 on the right turns up into right. After the
  // turn size.x runs up the door, so the height is passed first.
  for (float side : {-1.0f, 1.0f})
    AddDecalSlot(holder, side < 0 ? "LeftDecal" : "RightDecal", {side * (f.width() / 2 + kDecalLift), sideY, 0},
                 engine::Quat::Euler(0, 0, -90 * side), {sideHeight, sideLength});
}

// Inside this template and the next, Part is the component type and hides the Part function of
// car_frame.hpp; PaintedPart therefore calls Paint itself.
template <class Part>
Part& AddPart(engine::GameObject& holder, const std::string& name, engine::Vec3 at, engine::Quat turn = {}) {
  return PlaceChild(holder, name, at, turn).AddComponent<Part>();
}

// A part that wears the body paint on its own renderer.
template <class Part>
Part& PaintedPart(engine::GameObject& holder, const std::string& name, engine::Vec3 at, engine::Vec3 box,
                  engine::Quat turn = {}) {
  Part& part = AddPart<Part>(holder, name, at, turn);
  // The box starts in the unpainted body colour. Its renderer is handed to the component below,
  // which is how paint reaches a part that AddPaint does not list.
  engine::MeshRenderer& renderer = Paint(part.gameObject(), engine::Primitive::Box(box), customization::kUnpaintedBodyColor, name);
  TakesPaint(renderer);
  part.bodyRenderer = &renderer;
  part.index = 0;
  return part;
}

// The centre is 0.1 m ahead of the tail, half the lip's depth, so before the tilt its rear edge is
// level with the tail.
void AddLip(engine::GameObject& holder, const std::string& name, const Frame& f) {
  PaintedPart<KZ_VehicleUpgrade_Spoiler>(holder, name, {0, f.Y(f.tailTop()) + 0.03f, -f.halfLength() + 0.1f},
                                         {f.width() * 0.84f, 0.05f, 0.2f}, engine::Quat::Euler(14, 0, 0));
}

void AddWing(engine::GameObject& holder, const std::string& name, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  auto& wing = PaintedPart<KZ_VehicleUpgrade_Spoiler>(holder, name,
                                                      {0, f.Y(f.tailTop()) + looks.wingHeight, -f.halfLength() + 0.22f},
                                                      {f.width() * 0.92f, 0.04f, 0.32f}, engine::Quat::Euler(-6, 0, 0));
  // The posts hang from the wing, so they share its tilt and are hidden and shown with it. Each is
  // as long as the wing is high and centred half that far down, which takes it from the blade to
  // the deck: at 0.3 m, from 0 to -0.3. They keep the trim colour; only the blade takes paint.
  for (float side : {-1.0f, 1.0f})
    Part(wing.gameObject(), side < 0 ? "Post L" : "Post R", {side * f.width() * 0.3f, -looks.wingHeight / 2, 0},
         engine::Primitive::Box({0.05f, looks.wingHeight, 0.14f}), looks.trim);
}

void AddDucktail(engine::GameObject& holder, const std::string& name, const Frame& f) {
  PaintedPart<KZ_VehicleUpgrade_Spoiler>(holder, name, {0, f.Y(f.tailTop()) + 0.06f, -f.halfLength() + 0.14f},
                                         {f.width() * 0.9f, 0.1f, 0.26f}, engine::Quat::Euler(-22, 0, 0));
}

// Where the bumpers stand: low on the nose, just ahead of it, under the head lamps of a wedge.
engine::Vec3 BumperAt(const Frame& f) { return {0, f.Y(f.design.looks.clearance) + 0.06f, f.halfLength() + 0.05f}; }

// BumperAt lies 0.05 m ahead of the nose, half this box's depth, so the back of the bumper meets
// the nose. A deeper bumper has to move forward by half the extra depth.
void AddStockBumper(engine::GameObject& holder, const std::string& name, const Frame& f) {
  PaintedPart<KZ_VehicleUpgrade_Bumper>(holder, name, BumperAt(f), {f.width() * 0.96f, 0.16f, 0.1f});
}

void AddSportBumper(engine::GameObject& holder, const std::string& name, const Frame& f) {
  // Moved 0.02 m forward because the box is 0.04 m deeper than the stock one, which keeps its back
  // on the nose.
  auto& sport = PaintedPart<KZ_VehicleUpgrade_Bumper>(holder, name, BumperAt(f) + engine::Vec3{0, 0, 0.02f},
                                                      {f.width(), 0.2f, 0.14f});
  // The splitter's top overlaps the bumper's bottom by 5 mm, so no gap shows, and its front edge
  // juts 0.09 m past the bumper's face.
  Part(sport.gameObject(), "Splitter", {0, -0.11f, 0.04f}, engine::Primitive::Box({f.width() * 1.02f, 0.03f, 0.24f}),
       f.design.looks.trim);
}

// Built of trim pieces only, so the component is given no body renderer and the bar does not
// follow the car's paint.
void AddBullBar(engine::GameObject& holder, const std::string& name, const Frame& f) {
  const engine::Color trim = f.design.looks.trim;
  auto& bar = AddPart<KZ_VehicleUpgrade_Bumper>(holder, name, BumperAt(f) + engine::Vec3{0, 0.08f, 0.1f});
  Part(bar.gameObject(), "Bar", {}, engine::Primitive::Box({f.width() * 0.7f, 0.06f, 0.06f}), trim);
  Part(bar.gameObject(), "Low Bar", {0, -0.16f, 0}, engine::Primitive::Box({f.width() * 0.8f, 0.06f, 0.06f}), trim);
  // Each upright spans -0.2 to 0.04 m, 1 cm past the outer faces of both bars, which tie into it.
  for (float side : {-1.0f, 1.0f})
    Part(bar.gameObject(), side < 0 ? "Upright L" : "Upright R", {side * f.width() * 0.3f, -0.08f, 0},
         engine::Primitive::Box({0.06f, 0.24f, 0.06f}), trim);
}

// A glowing part: its own colour dimmed, its glow the full colour. The dimmed colour's alpha is dimmed
// too, so it is drawn opaque: blended, the tube would show its glow at that alpha's share.
engine::MeshRenderer& Glow(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec3 box,
                           engine::Color color) {
  engine::MeshRenderer& r = Part(parent, name, at, engine::Primitive::Box(box), color * 0.4f);
  TakesPaint(r);
  r.sharedMaterial()->SetColor(engine::kEmissionColorProperty, color);
  r.setCastShadows(false);
  return r;
}

engine::Light& PointLight(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Color color,
                          float intensity, float range) {
  auto& light = PlaceChild(parent, name, at).AddComponent<engine::Light>(engine::LightType::Point);
  light.setColor(color);
  light.setIntensity(intensity);
  light.setRange(range);
  return light;
}

void AddNeons(engine::GameObject& root, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  engine::GameObject& holder = Holder(root, "Neons");
  holder.AddComponent<KZ_VehicleUpgrade_NeonManager>();
  struct Hue {
    const char* name;
    engine::Color color;
  };
  // In the order of the neon part numbers, which the neon colour keys follow: a neon is owned by its key,
  // so a new hue comes with its key (and the shop's caption for it).
  constexpr std::array<Hue, 6> hues{{{"Red", {1, 0.08f, 0.1f}},
                                 {"Green", {0.1f, 1, 0.25f}},
                                 {"Blue", {0.15f, 0.35f, 1}},
                                 {"Yellow", {1, 0.9f, 0.1f}},
                                 {"Orange", {1, 0.45f, 0.05f}},
                                 {"White", {0.95f, 0.95f, 1}}}};
  // This checks the number of hues, not their order: two swapped rows would still compile, yet
  // each would answer to the other's key.
  static_assert(hues.size() == mod_keys::kNeonColors.size());
  // The tubes hang 3 cm under the body. Every neon stands at this height, so the positions of its
  // tubes and lights are relative to it.
  const float underside = f.Y(looks.clearance) - 0.03f;
  const float tube = f.design.chassis.wheelBase * 0.75f;
  for (const Hue& hue : hues) {
    auto& neon = AddPart<KZ_VehicleUpgrade_Neon>(holder, std::string("Neon ") + hue.name, {0, underside, 0});
    for (float side : {-1.0f, 1.0f})
      Glow(neon.gameObject(), side < 0 ? "Tube L" : "Tube R", {side * (f.width() / 2 - 0.12f), 0, 0},
           {0.05f, 0.03f, tube}, hue.color);
    // Pools of light on the road round the car, low down at both ends where they show.
    const float low = f.Y(0.12f) - underside;
    // The height is relative to the neon, not to the car: with the Coupe's clearance of 0.37 m the
    // neon hangs 0.34 m above the road, so low is -0.22 and the light ends up 0.12 m above it.
    PointLight(neon.gameObject(), "Glow Front", {0, low, f.halfLength() * 0.8f}, hue.color, 6, 3.5f);
    PointLight(neon.gameObject(), "Glow Rear", {0, low, -f.halfLength() * 0.8f}, hue.color, 6, 3.5f);
  }
}

constexpr engine::Color kSirenRed{1, 0.05f, 0.05f}, kSirenBlue{0.1f, 0.25f, 1};

void AddLightBar(engine::GameObject& holder, const std::string& name, const Frame& f) {
  const CarLooks& looks = f.design.looks;
  // The middle of the roof, which is shorter than the cabin's foot by the rake at each end. On the
  // Drifter it runs from -0.7 to -0.25 m, so the bar stands at -0.475.
  const float roofZ = (looks.cabinRear + looks.rearRake + looks.cabinFront - looks.screenRake) / 2;
  auto& bar = AddPart<KZ_VehicleUpgrade_Siren>(holder, name, {0, f.Y(looks.roofLine) + 0.08f, roofZ});
  auto& flasher = bar.gameObject().AddComponent<SirenFlasher>();
  Part(bar.gameObject(), "Base", {0, -0.03f, 0}, engine::Primitive::Box({1.1f, 0.04f, 0.22f}), looks.trim);
  for (float side : {-1.0f, 1.0f}) {
    const engine::Color c = side < 0 ? kSirenRed : kSirenBlue;
    const engine::Vec3 at{side * 0.28f, 0.02f, 0};
    // Each lamp gives the flasher its lens, the light above it and a glow 2.5 times the lamp's
    // colour. The lenses are 0.5 m wide and centred 0.28 m out, which leaves 6 cm between red and
    // blue.
    flasher.AddLamp(Glow(bar.gameObject(), side < 0 ? "Red Lamp" : "Blue Lamp", at, {0.5f, 0.08f, 0.18f}, c),
                    PointLight(bar.gameObject(), side < 0 ? "Red Light" : "Blue Light", at + engine::Vec3{0, 0.2f, 0},
                               c, 3, 9),
                    c * 2.5f);
  }
}

void AddGrilleStrobes(engine::GameObject& holder, const std::string& name, const Frame& f) {
  // At 0.2 m below the top of the nose the strobes clear the head lamps' lenses by 5 cm. Their
  // lights stand 0.4 m further forward, out in front of the bodywork.
  auto& strobes = AddPart<KZ_VehicleUpgrade_Siren>(holder, name, {0, f.Y(f.noseTop() - 0.2f), f.halfLength() + 0.03f});
  auto& flasher = strobes.gameObject().AddComponent<SirenFlasher>();
  for (float side : {-1.0f, 1.0f}) {
    const engine::Color c = side < 0 ? kSirenRed : kSirenBlue;
    const engine::Vec3 at{side * f.width() * 0.22f, 0, 0};
    flasher.AddLamp(Glow(strobes.gameObject(), side < 0 ? "Red Strobe" : "Blue Strobe", at, {0.16f, 0.06f, 0.03f}, c),
                    PointLight(strobes.gameObject(), side < 0 ? "Red Flash" : "Blue Flash",
                               at + engine::Vec3{0, 0, 0.4f}, c, 2.5f, 7),
                    c * 2.5f);
  }
}

// One part of a body-kit kind: its name and how it is built, named so, on the kind's holder.
struct KitPart {
  // A view of a string literal, so it stays valid for the whole run and BodyKitParts can hand it
  // out uncopied.
  std::string_view name;
  void (*build)(engine::GameObject& holder, const std::string& name, const Frame& f);
};

// Each kind's parts in the order of their part numbers: a new part is a row here, and the shop sells it.
constexpr KitPart kSpoilerParts[] = {{"Lip", &AddLip}, {"Wing", &AddWing}, {"Ducktail", &AddDucktail}};
constexpr KitPart kSirenParts[] = {{"Light Bar", &AddLightBar}, {"Grille Strobes", &AddGrilleStrobes}};
constexpr KitPart kBumperParts[] = {{"Stock", &AddStockBumper}, {"Sport", &AddSportBumper}, {"Bull Bar", &AddBullBar}};

// The only place that ties a kind to its table; a new kind needs a case here before it can be
// built or listed. The spans point at constants and never dangle.
std::span<const KitPart> PartsOf(BodyKitKind kind) {
  switch (kind) {
    case BodyKitKind::Spoiler: return kSpoilerParts;
    case BodyKitKind::Siren: return kSirenParts;
    case BodyKitKind::Bumper: return kBumperParts;
  }
  // Reached only by a value outside the enum, which then has no parts.
  return {};
}

// The kind's holder under the root with its manager, and every part of the kind's list in order.
template <class Manager>
void AddBodyKit(engine::GameObject& root, const Frame& f, const std::string& holderName, BodyKitKind kind) {
  engine::GameObject& holder = Holder(root, holderName);
  holder.AddComponent<Manager>();
  // List order becomes the order of the holder's children, and so the part numbers. Inserting a
  // row in the middle of a table would renumber the parts after it; add new ones at the end.
  for (const KitPart& part : PartsOf(kind)) part.build(holder, std::string(part.name), f);
}

}  // namespace

void AddCarKit(engine::GameObject& root, const CarDesign& design) {
  // The frame holds a reference to the design, not a copy, so it must not outlive this call.
  const Frame f{design};
  AddUpgrades(root, design);
  AddPaint(root);
  Holder(root, "Wheels").AddComponent<KZ_VehicleUpgrade_WheelManager>();
  AddDecals(root, f);
  AddBodyKit<KZ_VehicleUpgrade_SpoilerManager>(root, f, "Spoilers", BodyKitKind::Spoiler);
  AddNeons(root, f);
  AddBodyKit<KZ_VehicleUpgrade_SirenManager>(root, f, "Sirens", BodyKitKind::Siren);
  AddBodyKit<KZ_VehicleUpgrade_BumperManager>(root, f, "Bumpers", BodyKitKind::Bumper);
}

// Reads the tables the kit is built from, so it needs no car to answer.
std::vector<std::string_view> BodyKitParts(BodyKitKind kind) {
  std::vector<std::string_view> names;
  for (const KitPart& part : PartsOf(kind)) names.push_back(part.name);
  return names;
}

}  // namespace content
