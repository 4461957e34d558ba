// The catalogue cars' bodies: each keeps its own measures, shows its wheels whole under arches that
// clear the largest wheel the garage fits, has glass all round its cabin, and faces drawn the way
// the renderer culls them; what is fitted to a car (lamps, body-kit parts, decal slots) sits on its
// body; and its looks add nothing to the physics body, so races run as they did.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "content/cars/body_meshes.hpp"
#include "content/cars/car_designs.hpp"
#include "content/cars/car_lamps.hpp"
#include "content/content.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

using engine::Vec3;

struct Bounds {
  Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  void Add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  bool Holds(Vec3 p, float margin) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin &&
           p.z >= min.z - margin && p.z <= max.z + margin;
  }
};

Bounds BoundsOf(const engine::Mesh& mesh) {
  Bounds b;
  for (const Vec3& v : mesh.vertices()) b.Add(v);
  return b;
}

// Where the mesh's faces cross the line through `through` along axis `axis` (0 x, 1 y, 2 z): the
// line's coordinates there, lowest first.
std::vector<float> Crossings(const engine::Mesh& mesh, Vec3 through, int axis) {
  const auto get = [](Vec3 v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; };
  const int u = (axis + 1) % 3, w = (axis + 2) % 3;
  std::vector<float> hits;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    const float d = (get(b, u) - get(a, u)) * (get(c, w) - get(a, w)) - (get(c, u) - get(a, u)) * (get(b, w) - get(a, w));
    if (std::abs(d) < 1e-12f) continue;
    const float pu = get(through, u) - get(a, u), pw = get(through, w) - get(a, w);
    const float beta = (pu * (get(c, w) - get(a, w)) - (get(c, u) - get(a, u)) * pw) / d;
    const float gamma = ((get(b, u) - get(a, u)) * pw - pu * (get(b, w) - get(a, w))) / d;
    if (beta < 0 || gamma < 0 || beta + gamma > 1) continue;
    hits.push_back(get(a, axis) + beta * (get(b, axis) - get(a, axis)) + gamma * (get(c, axis) - get(a, axis)));
  }
  std::sort(hits.begin(), hits.end());
  return hits;
}

// The body's underside straight above the point (x, z) of the ground.
float UndersideAt(const engine::Mesh& mesh, float x, float z) {
  const std::vector<float> hits = Crossings(mesh, {x, 0, z}, 1);
  return hits.empty() ? std::numeric_limits<float>::max() : hits.front();
}

// Half the mesh's width at `z` along the car, within a centimetre.
float WidestNear(const engine::Mesh& mesh, float z) {
  float widest = 0;
  for (const Vec3& v : mesh.vertices())
    if (std::abs(v.z - z) <= 0.01f) widest = std::max(widest, std::abs(v.x));
  return widest;
}

float LargestWheelRadius(const content::CarDesign& design) {
  float largest = design.chassis.wheelRadius;
  for (const content::WheelDesign& wheel : content::WheelDesigns()) largest = std::max(largest, wheel.radius);
  return largest;
}

// Every triangle wound so that its face is its normal's side: the renderer culls the other.
void ExpectWoundAsTheirNormals(const engine::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  ASSERT_EQ(mesh.normals().size(), v.size());
  size_t wrong = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec3 winding = engine::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    if (engine::Dot(winding, mesh.normals()[t[i]]) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0u) << mesh.name();
}

TEST(CarBody, EachDesignKeepsItsMeasuresAndShowsItsWheelsUnderArches) {
  for (const content::CarDesign& design : content::PlayerCarDesigns()) {
    SCOPED_TRACE(design.name);
    const content::BodyMeshes meshes = content::BuildBodyMeshes(design);
    ASSERT_TRUE(meshes.body && meshes.glass && meshes.trim);
    const float ground = -design.chassis.chassisHeight;  // the car's frame stands on the chassis' centre
    const Bounds body = BoundsOf(*meshes.body);
    // The silhouette is the design's: its length and width, its roof line, its ride height.
    EXPECT_NEAR(body.max.z - body.min.z, design.chassis.chassisSize.z, 1e-3f);
    EXPECT_NEAR(body.max.x - body.min.x, design.chassis.chassisSize.x + 0.2f, 1e-3f) << "with the mirrors";
    EXPECT_NEAR(body.max.y, ground + design.looks.roofLine + 0.03f, 1e-3f);
    EXPECT_NEAR(body.min.y, ground + design.looks.clearance, 1e-3f);

    // Over each axle the underside clears the top of the largest wheel, whose centre stays where the
    // stock wheel's is (the car rides on it), and a dark well fills the arch behind it; between the
    // axles the sills come down to the ride height.
    const float wheelCentre = ground + design.chassis.wheelRadius;
    const float wheelTop = wheelCentre + LargestWheelRadius(design);
    for (float axle : {-design.chassis.wheelBase / 2, design.chassis.wheelBase / 2})
      for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(::testing::Message() << "wheel at " << side << ", " << axle);
        EXPECT_GT(UndersideAt(*meshes.body, side * design.chassis.track / 2, axle), wheelTop + 0.03f);
        EXPECT_FALSE(Crossings(*meshes.trim, {0, wheelTop + 0.02f, axle}, 0).empty()) << "the well over the tyre";
        const float sill = ground + design.looks.clearance + 0.03f;
        EXPECT_FALSE(Crossings(*meshes.trim, {0, sill, axle + 0.7f * content::ArchRadius(design)}, 0).empty())
            << "the well ahead of the tyre, down to the sills";
      }
    for (float side : {-1.0f, 1.0f})
      EXPECT_NEAR(UndersideAt(*meshes.body, side * (design.chassis.chassisSize.x / 2 - 0.1f), 0),
                  ground + design.looks.clearance, 1e-3f);
    EXPECT_EQ(meshes.haunchLeft != nullptr, design.looks.archFlare > 0);
    EXPECT_EQ(meshes.haunchRight != nullptr, design.looks.archFlare > 0);
  }
}

TEST(CarBody, GlassAllRoundTheCabinAndEveryFaceDrawnFromOutside) {
  for (const content::CarDesign& design : content::PlayerCarDesigns()) {
    SCOPED_TRACE(design.name);
    const content::BodyMeshes meshes = content::BuildBodyMeshes(design);
    bool ahead = false, behind = false, left = false, right = false;
    for (const Vec3& n : meshes.glass->normals()) {
      ahead |= n.z > 0.5f && n.y > 0;
      behind |= n.z < -0.5f && n.y > 0;
      left |= n.x < -0.9f;
      right |= n.x > 0.9f;
    }
    EXPECT_TRUE(ahead) << "a windscreen";
    EXPECT_TRUE(behind) << "a rear window";
    EXPECT_TRUE(left && right) << "side windows";
    const float ground = -design.chassis.chassisHeight;
    const Bounds glass = BoundsOf(*meshes.glass);
    EXPECT_GT(glass.min.y, ground + design.looks.beltLine - 0.05f) << "above the belt line";
    EXPECT_LT(glass.max.y, ground + design.looks.roofLine) << "under the roof";
    for (const auto& mesh : {meshes.body, meshes.glass, meshes.trim, meshes.haunchLeft, meshes.haunchRight})
      if (mesh) ExpectWoundAsTheirNormals(*mesh);
  }
}

class FittedPartsTest : public ::testing::Test {
 protected:
  FittedPartsTest() { content::Register(e); }
  engine::Engine e;
};

// Lamps on the nose and tail, and every part the garage may fit, where the kit hangs it, on or
// just off the body (bumpers stand ahead of the nose, the neon under it, the wing over the deck).
TEST_F(FittedPartsTest, LampsKitPartsAndDecalSlotsSitOnTheBody) {
  const auto& cars = KZ_PlayerCars::Instance()->playerCars;
  ASSERT_EQ(cars.size(), content::PlayerCarDesigns().size());
  for (size_t i = 0; i < cars.size(); ++i) {
    engine::GameObject& car = e.Instantiate(*cars[i].car);
    SCOPED_TRACE(car.name());
    const engine::Transform& root = car.transform();
    const auto at = [&](const engine::Transform& part) { return root.InverseTransformPoint(part.position()); };
    const auto* body = root.Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const Bounds bounds = BoundsOf(*body->mesh());

    size_t heads = 0, tails = 0;
    for (const engine::MeshRenderer* lens : car.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const std::string& name = lens->objectName();
      const bool head = name.starts_with("Head Lamp"), tail = name.starts_with("Tail Lamp");
      if (!head && !tail) continue;
      const Vec3 p = at(lens->transform());
      const float end = head ? bounds.max.z : bounds.min.z;
      EXPECT_NEAR(p.z, end, 0.05f) << name << " on its end of the car";
      EXPECT_TRUE(bounds.Holds(p, 0.05f)) << name;
      const float halfWidth = std::get<engine::Primitive>(lens->shape()).size.x / 2;
      EXPECT_LE(std::abs(p.x) + halfWidth, WidestNear(*body->mesh(), end)) << name << " within the body's end";
      heads += head;
      tails += tail;
    }
    EXPECT_EQ(heads, 2u);
    EXPECT_GE(tails, 1u);

    const struct {
      const char* holder;
      float margin;  // m a part may stand off the body's bounds
    } kits[] = {{"Spoilers", 0.35f}, {"Bumpers", 0.2f}, {"Neons", 0.1f}, {"Sirens", 0.15f}, {"Decals", 0.03f}};
    for (const auto& kit : kits)
      for (const engine::Transform* part : root.Find(kit.holder)->children())
        EXPECT_TRUE(bounds.Holds(at(*part), kit.margin)) << kit.holder << "/" << part->gameObject().name();
    e.Destroy(&car);
    e.Step(1.0f / 60);
  }
}

// A part that glows (a neon's tubes, a siren's lamps, a lit lens) is drawn opaque: blended, its
// glow would show at its colour's alpha's share.
TEST_F(FittedPartsTest, GlowingPartsAreDrawnOpaque) {
  for (const SelectablePlayerCars& entry : KZ_PlayerCars::Instance()->playerCars) {
    engine::GameObject& car = e.Instantiate(*entry.car);
    SCOPED_TRACE(car.name());
    car.GetComponent<vehicle::VehicleController>()->lowBeamHeadlights = true;  // the lenses glow too
    e.Step(1.0f / 60);
    size_t glowing = 0;
    for (const engine::MeshRenderer* part : car.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const engine::Material& m = *part->sharedMaterial();
      const engine::Color glow = m.GetColor(engine::kEmissionColorProperty);
      if (glow.r + glow.g + glow.b <= 0) continue;
      ++glowing;
      EXPECT_TRUE(m.color().a >= 1 || m.shaderName() == engine::kOpaqueShader) << part->objectName();
    }
    EXPECT_GT(glowing, 20u) << "lenses, neon tubes and siren lamps";
    e.Destroy(&car);
    e.Step(1.0f / 60);
  }
}

// The dressed car's colliders and rigid body are those of the standard car its chassis builds:
// no part of the looks or the kit touches the physics.
TEST_F(FittedPartsTest, TheLooksAddNoColliderAndNoMass) {
  struct Body {
    std::vector<std::string> colliders;  // kind, size, centre and trigger of each, in order
    float mass = 0;
  };
  const auto bodyOf = [](engine::GameObject& root) {
    Body body;
    for (const engine::Collider* c : root.GetComponentsInChildren<engine::Collider>(true)) {
      const engine::ColliderShape s = c->shape();
      const Vec3 at = c->transform().position() - root.transform().position() + c->center();
      body.colliders.push_back(::testing::PrintToString(std::vector<float>{
          static_cast<float>(s.kind), s.size.x, s.size.y, s.size.z, s.radius, s.height, at.x, at.y, at.z,
          c->isTrigger() ? 1.0f : 0.0f}));
    }
    if (const auto* rigidbody = root.GetComponent<engine::Rigidbody>()) body.mass = rigidbody->mass();
    return body;
  };
  const auto& cars = KZ_PlayerCars::Instance()->playerCars;
  for (size_t i = 0; i < cars.size(); ++i) {
    const content::CarDesign& design = content::PlayerCarDesigns().at(i);
    SCOPED_TRACE(design.name);
    engine::GameObject& bare = e.CreateObject("Bare");
    vehicle::BuildStandardCar(bare, design.chassis);
    engine::GameObject& dressed = e.Instantiate(*cars[i].car);
    ASSERT_EQ(dressed.name(), design.name);
    const Body expected = bodyOf(bare), got = bodyOf(dressed);
    ASSERT_FALSE(expected.colliders.empty());
    EXPECT_EQ(got.colliders, expected.colliders);
    EXPECT_FLOAT_EQ(got.mass, expected.mass);
    EXPECT_FLOAT_EQ(got.mass, design.chassis.mass);
    e.Destroy(&bare);
    e.Destroy(&dressed);
    e.Step(1.0f / 60);
  }
}

}  // namespace
