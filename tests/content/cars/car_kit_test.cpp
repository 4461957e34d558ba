// The modifications every catalogue car carries: all eight managers with their parts in order, the
// fresh-install look, and engine upgrades that show on the road: flat out from a standstill, each
// engine level reaches 100 km/h sooner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/cars/decal_designs.hpp"
#include "content/content.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/customization/upgrade_level.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CarKitTest : public ::testing::Test {
 protected:
  // The content is registered first, because the tests take their cars from the catalogue. The
  // large ground leaves room for a run to 100 km/h.
  CarKitTest() {
    content::Register(e);
    vehicle::testing::TestTrackSpec plan;
    plan.groundSize = 1500;
    track = vehicle::testing::BuildTestTrack(e, plan);
  }
  const std::vector<SelectablePlayerCars>& Catalogue() { return KZ_PlayerCars::Instance()->playerCars; }
  engine::GameObject& Spawn(size_t index) {
    // The car is set down a little above the start and given one second to drop and settle, so a
    // timed run begins with it at rest on its wheels.
    engine::GameObject& car = e.Instantiate(*Catalogue().at(index).car,
                                            track.startPosition + engine::Vec3{0, 0.8f, 0}, track.startRotation);
    e.RunFor(1, kFrame);
    return car;
  }
  // The extra frame lets the removal take effect before another car is put at the same start.
  void Remove(engine::GameObject& car) {
    e.Destroy(&car);
    e.Step(kFrame);
  }
  // Names in child order, hidden parts included, since the order is part of what is checked. The
  // holder must exist, as the result of Find is used unchecked.
  static std::vector<std::string> Children(engine::GameObject& car, const char* holder) {
    std::vector<std::string> names;
    for (engine::Transform* child : car.transform().Find(holder)->children()) names.push_back(child->gameObject().name());
    return names;
  }
  // One digit for each child in order, 1 for switched on, so "100" means that only the first of
  // three parts shows.
  static std::string Shown(engine::GameObject& car, const char* holder) {
    std::string shown;
    for (engine::Transform* child : car.transform().Find(holder)->children())
      shown += child->gameObject().activeSelf() ? '1' : '0';
    return shown;
  }

  struct Launch {
    float toHundred = -1;  // s from a standstill to 100 km/h; -1 if it never got there
    float atFour = 0;      // km/h after 4 s
    float promised = 0;    // s to 100 km/h the car's numbers promise, what the showroom shows
  };
  // Flat out from a standstill with the engine at `engineLevel`, as the player holds the throttle.
  Launch FlatOut(size_t car, int32_t engineLevel) {
    e.preferences().SetInt(Catalogue().at(car).car->name() + "EngineLevel", engineLevel);
    engine::GameObject& root = Spawn(car);
    auto& controller = *root.GetComponent<vehicle::VehicleController>();
    vehicle::HeldInputs full;
    full.inputs.throttle = 1;
    controller.SetDriver(&full);
    Launch launch;
    launch.promised = vehicle::LaunchSeconds(controller, 100);
    for (float t = kFrame; t <= 20 && launch.toHundred < 0; t += kFrame) {
      e.Step(kFrame);
      if (t <= 4) launch.atFour = controller.speed();
      if (controller.speed() >= 100) launch.toHundred = t;
    }
    Remove(root);
    return launch;
  }

  engine::Engine e;
  vehicle::testing::TestTrack track;
};

TEST_F(CarKitTest, EveryCatalogueCarCarriesEveryManagerAndStartsStock) {
  ASSERT_GE(content::DecalDesigns().size(), 6u);
  for (size_t i = 0; i < Catalogue().size(); ++i) {
    engine::GameObject& car = Spawn(i);
    SCOPED_TRACE(car.name());
    auto* applier = car.GetComponent<KZ_ModApplier>();
    ASSERT_NE(applier, nullptr);
    EXPECT_NE(applier->upgradeManager(), nullptr);
    EXPECT_NE(applier->paintManager(), nullptr);
    EXPECT_NE(applier->wheelManager(), nullptr);
    ASSERT_NE(applier->decalManager(), nullptr);
    EXPECT_NE(applier->spoilerManager(), nullptr);
    EXPECT_NE(applier->neonManager(), nullptr);
    EXPECT_NE(applier->sirenManager(), nullptr);
    EXPECT_NE(applier->bumperManager(), nullptr);
    EXPECT_EQ(Children(car, "Spoilers"), (std::vector<std::string>{"Lip", "Wing", "Ducktail"}));
    EXPECT_EQ(Children(car, "Neons"), (std::vector<std::string>{"Neon Red", "Neon Green", "Neon Blue", "Neon Yellow",
                                                                "Neon Orange", "Neon White"}));
    EXPECT_EQ(Children(car, "Sirens"), (std::vector<std::string>{"Light Bar", "Grille Strobes"}));
    EXPECT_EQ(Children(car, "Bumpers"), (std::vector<std::string>{"Stock", "Sport", "Bull Bar"}));
    EXPECT_EQ(Children(car, "Decals"),
              (std::vector<std::string>{"FrontDecal", "BackDecal", "LeftDecal", "RightDecal"}));
    EXPECT_EQ(applier->decalManager()->materials.size(), content::DecalDesigns().size());

    EXPECT_EQ(Shown(car, "Spoilers"), "000");
    EXPECT_EQ(Shown(car, "Neons"), "000000");
    EXPECT_EQ(Shown(car, "Sirens"), "00");
    EXPECT_EQ(Shown(car, "Bumpers"), "100");
    const auto* body = car.transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(body->sharedMaterial()->color().r, 0.35f, 1e-5f) << "the stored grey, darkened";
    EXPECT_EQ(body->sharedMaterial()->shaderName(), engine::kOpaqueShader);
    Remove(car);
  }
}

// Held flat out from a standstill as the player holds it, every engine level the garage sells gets
// the car to 100 km/h no later than the one below, and level 5 at least a tenth sooner than the
// stock engine: on a 5 to 7 s run that is over half a second, a gap a player feels and sees on
// the speedometer. And the launch the showroom promises (its engine bar) ranks every car at every
// level as the road does, wherever the road tells them half a second apart. Physics time, so the
// figures are the same on every machine.
TEST_F(CarKitTest, EveryEngineLevelGetsTheCarToAHundredSoonerAsTheShowroomPromises) {
  struct Run {
    std::string car;
    int32_t level;
    Launch launch;
  };
  std::vector<Run> runs;
  std::string table;
  for (size_t car = 0; car < Catalogue().size(); ++car)
    for (int32_t level = 0; level <= customization::kMaxUpgradeLevel; ++level) {
      runs.push_back({Catalogue().at(car).car->name(), level, FlatOut(car, level)});
      const Run& r = runs.back();
      table += "\n" + r.car + " level " + std::to_string(level) + ": " + std::to_string(r.launch.toHundred) +
               " s, " + std::to_string(r.launch.atFour) + " km/h at 4 s, promised " +
               std::to_string(r.launch.promised) + " s";
    }
  SCOPED_TRACE(table);
  for (const Run& r : runs) ASSERT_GT(r.launch.toHundred, 0) << r.car << " never reached 100 km/h";
  for (size_t i = 1; i < runs.size(); ++i) {
    const Run &below = runs[i - 1], &above = runs[i];
    if (above.level == 0) continue;
    EXPECT_LE(above.launch.toHundred, below.launch.toHundred) << above.car << " level " << above.level;
    if (above.level == customization::kMaxUpgradeLevel) {
      EXPECT_LE(above.launch.toHundred, 0.9f * runs[i - above.level].launch.toHundred) << above.car;
    }
  }
  for (const Run& a : runs)
    for (const Run& b : runs)
      if (a.launch.toHundred < b.launch.toHundred - 0.5f) {
        EXPECT_LT(a.launch.promised, b.launch.promised)
            << a.car << " level " << a.level << " against " << b.car << " level " << b.level;
      }
}

}  // namespace
