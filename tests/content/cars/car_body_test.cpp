// The catalogue cars' bodies: each keeps its own measures, shows its wheels whole under arches that
// clear the largest wheel the garage fits, has glass all round its cabin, and faces drawn the way
// the renderer culls them; and what is fitted to a car (lamps, body-kit parts, decal slots) sits on
// its body.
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

// The lowest point of the mesh within `within` metres of `z` along the car, at least `out` metres
// from its middle across.
float LowestNear(const engine::Mesh& mesh, float z, float within, float out = 0) {
  float lowest = std::numeric_limits<float>::max();
  for (const Vec3& v : mesh.vertices())
    if (std::abs(v.z - z) <= within && std::abs(v.x) >= out) lowest = std::min(lowest, v.y);
  return lowest;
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
    ASSERT_TRUE(meshes.body && meshes.glass && meshes.wells);
    const float ground = -design.chassis.chassisHeight;  // the car's frame stands on the chassis' centre
    const Bounds body = BoundsOf(*meshes.body);
    // The silhouette is the design's: its length and width, its roof line, its ride height.
    EXPECT_NEAR(body.max.z - body.min.z, design.chassis.chassisSize.z, 1e-3f);
    EXPECT_NEAR(body.max.x - body.min.x, design.chassis.chassisSize.x + 0.2f, 1e-3f) << "with the mirrors";
    EXPECT_NEAR(body.max.y, ground + design.looks.roofLine + 0.03f, 1e-3f);
    EXPECT_NEAR(body.min.y, ground + design.looks.clearance, 1e-3f);

    // Over each axle the underside clears the top of the largest wheel, whose centre stays where the
    // stock wheel's is (the car rides on it); between the axles the underside comes down.
    const float wheelTop = ground + design.chassis.wheelRadius + LargestWheelRadius(design);
    for (float axle : {-design.chassis.wheelBase / 2, design.chassis.wheelBase / 2}) {
      EXPECT_GT(LowestNear(*meshes.body, axle, 0.01f, design.chassis.track / 2), wheelTop + 0.03f) << "axle at " << axle;
      EXPECT_LT(LowestNear(*meshes.wells, axle, 0.3f), wheelTop) << "a dark well behind the wheel at " << axle;
    }
    const float sills = design.chassis.wheelBase / 2 - content::ArchRadius(design) - 0.02f;
    EXPECT_NEAR(LowestNear(*meshes.body, 0, sills), ground + design.looks.clearance, 1e-3f);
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
    for (const auto& mesh : {meshes.body, meshes.glass, meshes.wells, meshes.haunchLeft, meshes.haunchRight})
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

}  // namespace
