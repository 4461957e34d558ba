// Two clients of one engine in a room of the in-process relay: the owner's car, dressed from the
// store, appears dressed the same on the other client's copy, which reads nothing from the store,
// writes nothing to it, waits for the owner's first values however late they come, is dressed once
// and never again, and leaves out what it cannot show; it wears its owner's seat colour only where the
// owner stored no paint.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/cars/decal_designs.hpp"
#include "content/cars/player_colour.hpp"
#include "content/content.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/customization/KZ_VehicleUpgrade_Paint.hpp"
#include "game/customization/body_color.hpp"
#include "game/customization/material_slot.hpp"
#include "platform/network/client/testbed_support.hpp"

namespace {

using network::testing::Peer;
using network::testing::Testbed;

// Every stored value, to show that the copy's dressing changed none of them.
std::map<std::string, engine::PreferenceValue> Snapshot(const engine::Preferences& prefs) {
  std::map<std::string, engine::PreferenceValue> all;
  for (const std::string& key : prefs.Keys()) all.emplace(key, *prefs.Get(key));
  return all;
}

std::string Shown(const engine::GameObject& car, const char* holder) {
  std::string shown;
  for (engine::Transform* part : car.transform().Find(holder)->children())
    shown += part->gameObject().activeSelf() ? '1' : '0';
  return shown;
}

const engine::MeshRenderer& Sticker(const engine::GameObject& car, const char* slot) {
  return *car.transform().Find("Decals")->Find(slot)->Find("Sticker")->gameObject().GetComponent<engine::MeshRenderer>();
}

class OnlineDress : public ::testing::Test {
 protected:
  OnlineDress() {
    content::Register(e);
    engine::Preferences& p = e.preferences();
    p.SetInt("CoupeSelectedSpoiler", 1);
    p.SetInt("CoupeSelectedNeon", 4);
    p.SetInt("CoupeSelectedSiren", 1);
    p.SetInt("CoupeSelectedBumper", 2);
    p.SetInt("CoupeSelectedWheel", 3);
    p.SetInt("CoupeFrontDecal", 1);
    p.SetInt("CoupeRightDecal", 5);
    vehicle::PreferenceHelper::SetColor(p, "CoupeBodyColor", {0.2f, 0.8f, 0.4f, 1});
  }
  void Gather() { ASSERT_NO_FATAL_FAILURE(bed.Gather("dress", {}, owner, {&viewer})); }
  // The owner's car and, once the other client has it, that client's copy.
  void Spawn() {
    ownCar = owner.client.Instantiate("Player Cars/Coupe", {0, 1, 0}, {});
    ASSERT_NE(ownCar, nullptr);
    const int32_t id = ownCar->GetComponent<network::NetworkView>()->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return viewer.client.FindView(id) != nullptr; }));
    copy = &viewer.client.FindView(id)->gameObject();
  }
  // The owner streams once a second from a tick that has just passed: the next values leave a second
  // from now.
  void SlowOwnerStream() {
    owner.client.SetSendRate(1);
    bed.StepFrames(5);
  }
  KZ_ModApplier& applier(engine::GameObject* car) { return *car->GetComponent<KZ_ModApplier>(); }
  // The colour drawn on the car's body panel.
  static engine::Color Body(const engine::GameObject& car) {
    const auto* paint = car.GetComponentInChildren<KZ_VehicleUpgrade_Paint>(true);
    return customization::MaterialColor(*paint->bodyRenderer, paint->index).value_or(engine::Color{});
  }

  Testbed bed;
  engine::Engine& e = bed.engine();
  Peer& owner = bed.AddPeer("Owner");
  Peer& viewer = bed.AddPeer("Viewer");
  engine::GameObject* ownCar = nullptr;
  engine::GameObject* copy = nullptr;
};

TEST_F(OnlineDress, TheOwnersLookAppearsOnTheOtherClientsCopyOnceAndLeavesTheStoreAlone) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(Spawn());
  const KZ_ModApplier::Look sent = applier(ownCar).Captured();
  EXPECT_EQ(sent.spoiler, 1);
  EXPECT_EQ(sent.wheel, 3);
  // The viewer's own stored dress for its Coupe differs: the copy must not read it.
  e.preferences().SetInt("CoupeSelectedSpoiler", 0);
  e.preferences().SetInt("CoupeFrontDecal", 3);
  const auto stored = Snapshot(e.preferences());

  ASSERT_TRUE(bed.StepUntil([&] { return applier(copy).isInitialized(); }));
  EXPECT_EQ(Shown(*copy, "Spoilers"), "010");
  EXPECT_EQ(Shown(*copy, "Neons"), "000010");
  EXPECT_EQ(Shown(*copy, "Sirens"), "01");
  EXPECT_EQ(Shown(*copy, "Bumpers"), "001");
  const engine::Color body =
      copy->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
  EXPECT_NEAR(body.r, sent.paint.r, 1e-6f);
  EXPECT_NEAR(body.g, sent.paint.g, 1e-6f);
  EXPECT_NEAR(body.b, sent.paint.b, 1e-6f);
  auto& copyCar = *copy->GetComponent<vehicle::VehicleController>();
  EXPECT_FLOAT_EQ(copyCar.wheels().front()->radius,
                  ownCar->GetComponent<vehicle::VehicleController>()->wheels().front()->radius);
  const auto& designs = applier(copy).decalManager()->materials;
  EXPECT_EQ(Sticker(*copy, "FrontDecal").sharedMaterial(), designs[1]);
  EXPECT_EQ(Sticker(*copy, "RightDecal").sharedMaterial(), designs[5]);
  EXPECT_EQ(Sticker(*copy, "BackDecal").sharedMaterial()->color().a, 0) << "the empty decal";
  EXPECT_EQ(Snapshot(e.preferences()), stored) << "the copy's dressing stored nothing";

  // The owner changes its car and shows it again: the copy, dressed once, keeps the first look.
  ownCar->SetActive(false);
  e.preferences().SetInt("CoupeSelectedSpoiler", 2);
  ownCar->SetActive(true);
  bed.StepFrames(30);
  EXPECT_EQ(applier(copy).Received().spoiler, 2);
  EXPECT_EQ(Shown(*copy, "Spoilers"), "010");
}

// With the owner streaming once a second, the copy's first physics steps come long before the first
// values: it stays as created until they arrive, and is dressed then.
TEST_F(OnlineDress, ACopyWaitsForTheFirstValuesInsteadOfStayingUndressed) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  SlowOwnerStream();
  ASSERT_NO_FATAL_FAILURE(Spawn());
  bed.StepFrames(5);
  EXPECT_FALSE(applier(copy).isInitialized());
  EXPECT_EQ(Shown(*copy, "Spoilers"), "000");
  ASSERT_TRUE(bed.StepUntil([&] { return applier(copy).isInitialized(); }, 200));
  EXPECT_EQ(Shown(*copy, "Spoilers"), "010");
}

// Values the copy cannot show (no such part, wheel or design) are left out, with one warning; the
// rest of the look is put on.
TEST_F(OnlineDress, ValuesTheCopyCannotShowAreLeftOutWithOneWarning) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  SlowOwnerStream();
  ASSERT_NO_FATAL_FAILURE(Spawn());
  ASSERT_FALSE(applier(copy).isInitialized());
  const network::ValueList bad{int32_t{7}, int32_t{1},  int32_t{-5},  int32_t{0},  0.9f,        0.1f,
                               0.1f,       int32_t{50}, int32_t{999}, int32_t{-1}, int32_t{-1}, int32_t{2}};
  engine::LogCapture log;
  network::Stream in = network::Stream::ForReading(bad);
  applier(copy).OnSerializeView(in, {});
  bed.StepFrames(1);
  ASSERT_TRUE(applier(copy).isInitialized());
  EXPECT_EQ(Shown(*copy, "Spoilers"), "000");
  EXPECT_EQ(Shown(*copy, "Bumpers"), "010");
  EXPECT_EQ(Shown(*copy, "Sirens"), "10");
  EXPECT_EQ(Sticker(*copy, "FrontDecal").sharedMaterial()->color().a, 0);
  EXPECT_EQ(Sticker(*copy, "RightDecal").sharedMaterial(), applier(copy).decalManager()->materials[2]);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// The other client's copy of a car whose owner stored no paint wears the owner's seat colour, once the
// owner's unpainted grey has arrived; a copy of a painted car shows the paint, never the seat colour.
TEST_F(OnlineDress, AnotherPlayersCarWearsItsSeatColourOnlyWhereItsOwnerStoredNoPaint) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  const engine::Color seat = content::PlayerColourFallback::ColourOf(owner.client.localPlayer().actorNumber) *
                             KZ_VehicleUpgrade_Paint::kPaintedShade;
  ASSERT_NE(content::PlayerColourFallback::ColourOf(owner.client.localPlayer().actorNumber),
            content::PlayerColourFallback::ColourOf(viewer.client.localPlayer().actorNumber))
      << "the copy must show the owner's seat, not the viewer's";

  // Painted: the copy shows the owner's paint however long it runs.
  ASSERT_NO_FATAL_FAILURE(Spawn());
  ASSERT_TRUE(bed.StepUntil([&] { return applier(copy).isInitialized(); }));
  bed.StepFrames(10);
  const engine::Color painted = applier(ownCar).Captured().paint;
  EXPECT_NEAR(Body(*copy).g, painted.g, 1e-6f);
  EXPECT_NE(Body(*copy), seat);
  EXPECT_NE(Body(*ownCar), seat);
  ASSERT_TRUE(owner.client.Destroy(*ownCar));
  bed.StepFrames(5);

  // Unpainted: the copy waits for the owner's first values, then wears the owner's seat colour.
  e.preferences().DeleteKey("CoupeBodyColor");
  SlowOwnerStream();
  ASSERT_NO_FATAL_FAILURE(Spawn());
  bed.StepFrames(5);
  ASSERT_FALSE(applier(copy).isInitialized());
  EXPECT_NE(Body(*copy), seat) << "not before the owner says the car is unpainted";
  ASSERT_TRUE(bed.StepUntil([&] { return applier(copy).isInitialized(); }, 200));
  bed.StepFrames(2);
  EXPECT_EQ(Body(*copy), seat);
  EXPECT_EQ(Body(*ownCar), seat) << "the owner's own copy wears the same seat";
  const auto* paint = ownCar->GetComponentInChildren<KZ_VehicleUpgrade_Paint>(true);
  EXPECT_EQ(customization::StoredBodyColor(*paint), customization::kUnpaintedBodyColor)
      << "a seat colour is never stored";
}

}  // namespace
