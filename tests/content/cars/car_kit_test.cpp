// The modifications every catalogue car carries: all eight managers with their parts in order, the
// fresh-install look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/cars/decal_designs.hpp"
#include "content/content.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CarKitTest : public ::testing::Test {
 protected:
  CarKitTest() {
    content::Register(e);
    vehicle::testing::TestTrackSpec plan;
    plan.groundSize = 1500;
    track = vehicle::testing::BuildTestTrack(e, plan);
  }
  const std::vector<SelectablePlayerCars>& Catalogue() { return KZ_PlayerCars::Instance()->playerCars; }
  engine::GameObject& Spawn(size_t index) {
    engine::GameObject& car = e.Instantiate(*Catalogue().at(index).car,
                                            track.startPosition + engine::Vec3{0, 0.8f, 0}, track.startRotation);
    e.RunFor(1, kFrame);
    return car;
  }
  static std::vector<std::string> Children(engine::GameObject& car, const char* holder) {
    std::vector<std::string> names;
    for (engine::Transform* child : car.transform().Find(holder)->children()) names.push_back(child->gameObject().name());
    return names;
  }
  static std::string Shown(engine::GameObject& car, const char* holder) {
    std::string shown;
    for (engine::Transform* child : car.transform().Find(holder)->children())
      shown += child->gameObject().activeSelf() ? '1' : '0';
    return shown;
  }

  engine::Engine e;
  vehicle::testing::TestTrack track;
};

TEST_F(CarKitTest, EveryCatalogueCarCarriesEveryManagerAndStartsStock) {
  ASSERT_GE(content::DecalDesignNames().size(), 6u);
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
    EXPECT_EQ(applier->decalManager()->materials.size(), content::DecalDesignNames().size());

    EXPECT_EQ(Shown(car, "Spoilers"), "000");
    EXPECT_EQ(Shown(car, "Neons"), "000000");
    EXPECT_EQ(Shown(car, "Sirens"), "00");
    EXPECT_EQ(Shown(car, "Bumpers"), "100");
    const auto* body = car.transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(body->sharedMaterial()->color().r, 0.35f, 1e-5f) << "the stored grey, darkened";
    EXPECT_EQ(body->sharedMaterial()->shaderName(), engine::kOpaqueShader);
    e.Destroy(&car);
    e.Step(kFrame);
  }
}

}  // namespace
