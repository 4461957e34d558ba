#include "content/cars/body_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/cars/car_designs.hpp"
#include "content/cars/car_frame.hpp"
#include "content/cars/profile_mesh.hpp"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kArchAir = 0.05f;      // m over the largest wheel
constexpr int kArchSteps = 8;          // stations round each arch
constexpr float kChin = 0.14f;         // m the nose's underside is cut back and up
constexpr float kShoulder = 0.07f;     // m the top edges are rounded off across the car
constexpr float kShoulderDrop = 0.06f;  // m down the side that rounding reaches, within kArchSkin
constexpr float kArchSkin = 0.08f;     // m of wing over an arch, at least
constexpr float kWingRun = 0.22f;      // m across over which a bulging wing falls to the hood
constexpr float kTumblehome = 0.12f;   // m the cabin's sides lean in from its foot to its roof
constexpr float kRoofPanel = 0.03f;    // m the roof stands over the roof line
constexpr float kSliver = 0.004f;      // m: the cabin's ends, where the screens meet the body
constexpr float kPillar = 0.08f;       // m of paint round each window
constexpr float kPaneLift = 0.006f;    // m a window stands off the cabin
constexpr float kWellLift = 0.005f;    // m a dark plate stands off the wheelhouse's wall
constexpr float kMirrorReach = 0.1f;   // m a door mirror stands out past the body's side
constexpr float kHaunchRun = 0.22f;    // m a flare runs on past its arch, fore and aft

// y at x along a polyline of points in rising x, held level past its ends.
float Along(const std::vector<Vec2>& line, float x) {
  if (x <= line.front().x) return line.front().y;
  for (size_t i = 1; i < line.size(); ++i)
    if (x <= line[i].x) {
      const float t = (x - line[i - 1].x) / std::max(line[i].x - line[i - 1].x, 1e-6f);
      return line[i - 1].y + (line[i].y - line[i - 1].y) * t;
    }
  return line.back().y;
}

struct Arch {
  float z, centreY, radius;
  // The arch's top at z, or nothing (below any body) away from it.
  float TopAt(float at) const {
    const float dz = at - z;
    return std::abs(dz) >= radius ? -1e9f : centreY + std::sqrt(radius * radius - dz * dz);
  }
};

// The body's side view: its top and underside lines, the arches cut into the underside, and the
// stations along it at every corner of those lines.
class SideView {
 public:
  explicit SideView(const Frame& f) : f_(f) {
    const CarLooks& looks = f.design.looks;
    const float half = f.halfLength(), bottom = f.Y(looks.clearance), belt = f.Y(looks.beltLine);
    const vehicle::CarSpec& chassis = f.design.chassis;
    const float rearOverhang = half - chassis.wheelBase / 2 - chassis.wheelRadius;
    top_ = {{-half, f.Y(f.tailTop())}, {-half + kDeckStart, belt}, {looks.cabinFront, belt}, {half, f.Y(f.noseTop())}};
    underside_ = {{-half, bottom + kTailRise}, {-half + rearOverhang, bottom}, {half - kChin, bottom}, {half, bottom + kChin}};
    for (float axle : {-chassis.wheelBase / 2, chassis.wheelBase / 2})
      arches_.push_back({axle, f.Y(chassis.wheelRadius), ArchRadius(f.design)});
  }

  float TopAt(float z) const { return Along(top_, z); }
  float UndersideAt(float z) const { return Along(underside_, z); }
  float BottomAt(float z) const {
    float y = Along(underside_, z);
    for (const Arch& arch : arches_) y = std::max(y, arch.TopAt(z));
    return y;
  }
  float HalfWidthAt(float z) const {
    const float fromEnd = f_.halfLength() - std::abs(z);
    return f_.width() / 2 - (f_.width() - f_.endWidth()) / 2 * std::max(0.0f, 1 - fromEnd / kCornerRun);
  }
  const std::vector<Arch>& arches() const { return arches_; }

  // Where the sections stand: every corner of the lines, the points round the arches and where
  // each arch meets the underside, in order.
  std::vector<float> StationsAlong() const {
    const float half = f_.halfLength();
    std::vector<float> at{-half + kCornerRun, half - kCornerRun};
    for (const auto* line : {&top_, &underside_})
      for (const Vec2& p : *line) at.push_back(p.x);
    for (const Arch& arch : arches_) {
      for (float z : ArchStations(arch)) at.push_back(z);
    }
    std::erase_if(at, [half](float z) { return z < -half || z > half; });
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](float a, float b) { return b - a < 1e-3f; }), at.end());
    return at;
  }

  // Round the arch where it is cut into the underside, ends included.
  std::vector<float> ArchStations(const Arch& arch) const {
    const float rise = UndersideAt(arch.z) - arch.centreY;
    const float opening = rise < arch.radius ? std::sqrt(arch.radius * arch.radius - rise * rise) : 0;
    std::vector<float> at{arch.z - opening, arch.z + opening};
    for (int k = 0; k <= kArchSteps; ++k)
      at.push_back(arch.z - arch.radius * std::cos(engine::kPi * static_cast<float>(k) / kArchSteps));
    std::erase_if(at, [&](float z) { return z < arch.z - opening || z > arch.z + opening; });
    std::sort(at.begin(), at.end());
    return at;
  }

 private:
  const Frame& f_;
  std::vector<Vec2> top_, underside_;
  std::vector<Arch> arches_;
};

// The body's cross-section: upright sides, rounded-off shoulders. Over a wheel the wing is cut away
// above it up to the arch, out from the wheelhouse's wall at `wall`; the middle of the car keeps its
// underside. Where an arch reaches up to the hood line (a wedge nose) the wings bulge over it while
// the hood between them stays low. Only the points the arches move change from one station to the
// next round an arch, so the rest of the body is drawn in long panels.
Station BodySection(const SideView& side, float z, float wall) {
  const float b = side.BottomAt(z), floor = side.UndersideAt(z), t = side.TopAt(z), hw = side.HalfWidthAt(z);
  const float wing = std::max(t, b + kArchSkin), shoulder = wing - kShoulderDrop;
  const float hood = std::min(hw - kShoulder - kWingRun, wall - 0.02f);
  return {z,
          {{-hw, b},
           {-wall, b},
           {-wall, floor},
           {wall, floor},
           {wall, b},
           {hw, b},
           {hw, shoulder},
           {hw - kShoulder, wing},
           {hood, t},
           {-hood, t},
           {-hw + kShoulder, wing},
           {-hw, shoulder}}};
}

// The cabin: a trapezoid in side view (its screens raked), its sides leaning in to the roof.
struct Cabin {
  float foot, roof, halfWidth;
  float rearFoot, rearTop, frontTop, frontFoot;  // z of its four corners in side view
  float height() const { return roof - foot; }
  // Half the cabin's width at height y.
  float SideAt(float y) const { return halfWidth - kTumblehome * (y - foot) / height(); }
  Station SectionAt(float z, float tall) const {
    const float top = SideAt(foot + tall);
    return {z, {{-halfWidth, foot}, {halfWidth, foot}, {top, foot + tall}, {-top, foot + tall}}};
  }
};

Cabin CabinOf(const Frame& f) {
  const CarLooks& looks = f.design.looks;
  return {f.Y(looks.beltLine) - 0.02f,
          f.Y(looks.roofLine) + kRoofPanel,
          f.width() * looks.cabinWidth / 2,
          looks.cabinRear,
          looks.cabinRear + looks.rearRake,
          looks.cabinFront - looks.screenRake,
          looks.cabinFront};
}

void AddCabin(PanelMesh& shell, const Cabin& c) {
  shell.Loft({c.SectionAt(c.rearFoot, kSliver), c.SectionAt(c.rearTop, c.height()),
              c.SectionAt(c.frontTop, c.height()), c.SectionAt(c.frontFoot, kSliver)});
}

// On the doors at the windscreen's foot, standing out past the body's side.
void AddMirrors(PanelMesh& shell, const Cabin& c, float bodyHalfWidth) {
  const float z = c.frontFoot - 0.12f, y = c.foot + 0.05f;
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * (c.halfWidth - 0.02f), outer = side * (bodyHalfWidth + kMirrorReach);
    const auto section = [&](float at) {
      return Station{at, {{std::min(inner, outer), y}, {std::max(inner, outer), y},
                          {std::max(inner, outer), y + 0.09f}, {std::min(inner, outer), y + 0.09f}}};
    };
    shell.Loft({section(z - 0.12f), section(z)});
  }
}

// A window on one of the cabin's faces: corners given in side view (z, y), lifted off the face.
void SideWindow(PanelMesh& glass, const Cabin& c, const std::vector<Vec2>& outline, float side) {
  std::vector<Vec3> corners;
  for (const Vec2& p : outline) corners.push_back({side * (c.SideAt(p.y) + kPaneLift), p.y, p.x});
  glass.Pane(corners, {side, 0, 0});
}

// The windscreen or the rear window, between the cabin's foot at `footZ` and its roof at `topZ`.
void Screen(PanelMesh& glass, const Cabin& c, float footZ, float topZ) {
  const float h = c.height();
  // Off the screen's face: up, and out towards the screen's own end of the car.
  const Vec3 out = Vec3{0, std::abs(topZ - footZ), h * (footZ > topZ ? 1.0f : -1.0f)}.Normalized();
  std::vector<Vec3> corners;
  for (float v : {0.06f, 0.9f}) {
    const float y = c.foot + v * h, z = footZ + (topZ - footZ) * v, x = c.SideAt(y) - kPillar;
    for (float across : {-x, x}) corners.push_back(Vec3{across, y, z} + out * kPaneLift);
  }
  std::swap(corners[2], corners[3]);  // round the pane, not across it
  glass.Pane(corners, out);
}

void AddWindows(PanelMesh& glass, const Cabin& c) {
  Screen(glass, c, c.frontFoot, c.frontTop);
  Screen(glass, c, c.rearFoot, c.rearTop);
  // The side glass between the screens' pillars, split by a pillar behind the door.
  const float low = c.foot + 0.05f, high = c.roof - kRoofPanel - 0.04f, h = c.height();
  const auto pillarA = [&](float y) { return c.frontFoot + (c.frontTop - c.frontFoot) * (y - c.foot) / h - kPillar; };
  const auto pillarC = [&](float y) { return c.rearFoot + (c.rearTop - c.rearFoot) * (y - c.foot) / h + 1.2f * kPillar; };
  const float pillarB = c.rearTop + 0.45f * (c.frontTop - c.rearTop);
  for (float side : {-1.0f, 1.0f}) {
    if (pillarA(high) - (pillarB + kPillar / 2) > kPillar)
      SideWindow(glass, c,
                 {{pillarB + kPillar / 2, low}, {pillarA(low), low}, {pillarA(high), high}, {pillarB + kPillar / 2, high}},
                 side);
    if ((pillarB - kPillar / 2) - pillarC(high) > kPillar)
      SideWindow(glass, c,
                 {{pillarC(low), low}, {pillarB - kPillar / 2, low}, {pillarB - kPillar / 2, high}, {pillarC(high), high}},
                 side);
  }
}

// Dark plates on the wheelhouses' walls, behind the tyres: only their faces towards the wheels are
// ever seen, one flat face each, under the arch.
void AddWells(PanelMesh& wells, const SideView& side, float wall) {
  for (const Arch& arch : side.arches())
    for (float s : {-1.0f, 1.0f}) {
      const std::vector<float> along = side.ArchStations(arch);
      std::vector<Vec3> outline;
      for (float z : along) outline.push_back({s * (wall + kWellLift), std::max(side.UndersideAt(z), side.BottomAt(z)), z});
      for (auto z = along.rbegin(); z != along.rend(); ++z) outline.push_back({s * (wall + kWellLift), side.UndersideAt(*z), *z});
      wells.Pane(outline, {s, 0, 0});
    }
}

// A flare standing out of the body round the rear arch, on the side `s` (-1 left, 1 right): it
// grows out of the body fore and aft of the arch to its full width over it.
std::shared_ptr<const engine::Mesh> Haunch(const Frame& f, const SideView& side, float s, const std::string& name) {
  const CarLooks& looks = f.design.looks;
  const Arch& arch = side.arches().front();
  const float top = f.Y(looks.beltLine - 0.04f), floor = f.Y(looks.clearance + 0.04f);
  std::vector<float> at{arch.z - arch.radius - kHaunchRun, arch.z + arch.radius + kHaunchRun};
  for (float z : side.ArchStations(arch)) at.push_back(z);
  for (float z : {arch.z - arch.radius, arch.z + arch.radius}) at.push_back(z);
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end(), [](float a, float b) { return b - a < 1e-3f; }), at.end());
  std::vector<Station> stations;
  for (float z : at) {
    const float past = std::max(0.0f, std::abs(z - arch.z) - arch.radius);
    const float out = looks.archFlare * std::max(0.0f, 1 - past / kHaunchRun);
    const float inner = s * (side.HalfWidthAt(z) - 0.02f), outer = s * (side.HalfWidthAt(z) + out);
    const float low = std::max(floor, side.BottomAt(z));
    const float left = std::min(inner, outer), right = std::max(inner, outer);
    stations.push_back({z, {{left, low}, {right, low}, {right, top}, {left, top}}});
  }
  PanelMesh flare;
  flare.Loft(stations);
  return flare.Build(name);
}

// The dark parts round the lamps and under the tail: a bezel round each head lamp, the grille
// between them, low in the nose, and the diffuser across the tail.
void AddTrim(PanelMesh& trim, const Frame& f) {
  constexpr float kBezelRim = 0.03f;  // m of bezel round a lens
  for (float side : {-1.0f, 1.0f})
    trim.Box(f.HeadLampAt(side) - Vec3{0, 0, kLensDepth / 4},
             kHeadLampLens + Vec3{2 * kBezelRim, 2 * kBezelRim, -kLensDepth / 2});
  const float between = 2 * f.HeadLampAt(1).x - kHeadLampLens.x - 4 * kBezelRim;
  trim.Box({0, f.Y(f.noseTop() - 0.14f), f.halfLength() + 0.005f}, {between, 0.1f, 0.02f});
  trim.Box({0, f.Y(f.design.looks.clearance) + kTailRise + 0.06f, -f.halfLength() + 0.03f},
           {f.width() * 0.86f, 0.12f, 0.14f});
}

// The widest tyre the car may wear.
float WidestWheel(const CarDesign& design) {
  float widest = design.looks.wheels.width;
  for (const WheelDesign& wheel : WheelDesigns()) widest = std::max(widest, wheel.style.width);
  return widest;
}

}  // namespace

float ArchRadius(const CarDesign& design) {
  float largest = design.chassis.wheelRadius;
  for (const WheelDesign& wheel : WheelDesigns()) largest = std::max(largest, wheel.radius);
  return largest + kArchAir;
}

BodyMeshes BuildBodyMeshes(const CarDesign& design) {
  const Frame f{design};
  const SideView side(f);
  PanelMesh shell, glass, trim;
  // The wheelhouses' walls stand inboard of the widest tyre with room for it to steer.
  const float wall = design.chassis.track / 2 - WidestWheel(design) / 2 - 0.03f;
  std::vector<Station> body;
  for (float z : side.StationsAlong()) body.push_back(BodySection(side, z, wall));
  shell.Loft(body);
  const Cabin cabin = CabinOf(f);
  AddCabin(shell, cabin);
  AddMirrors(shell, cabin, f.width() / 2);
  AddWindows(glass, cabin);
  AddWells(trim, side, wall);
  AddTrim(trim, f);
  BodyMeshes meshes{shell.Build(design.name + " Body"), glass.Build(design.name + " Glass"),
                    trim.Build(design.name + " Trim"), nullptr, nullptr};
  if (design.looks.archFlare > 0) {
    meshes.haunchLeft = Haunch(f, side, -1, design.name + " Haunch L");
    meshes.haunchRight = Haunch(f, side, 1, design.name + " Haunch R");
  }
  return meshes;
}

}  // namespace content
