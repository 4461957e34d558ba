// Two players in one room through a relay: the owner drives its car, the other player's copy of it
// is externally controlled and follows the stream. Both players live in this one engine, so the
// cars do not collide with each other here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/network/client/testbed_support.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace vehicle_test {
namespace {

constexpr const char* kCarPath = "Player Cars/Test Coupe";

class NetworkSync : public ::testing::Test {
 protected:
  void SetUp() override {
    track = vehicle::testing::BuildTestTrack(e);
    const vehicle::CarSpec plan;
    e.Get<engine::PhysicsWorld>().IgnoreLayerCollision(plan.layer, plan.layer);
    e.Get<engine::Resources>().Register(
        kCarPath, std::make_shared<engine::Template>("Test Coupe", [](engine::GameObject& root) {
          vehicle::BuildStandardCar(root);
          root.AddComponent<network::NetworkView>();
          root.AddComponent<vehicle::VehicleNetworkSync>();
        }));
    network::RoomOptions options;
    options.playerTtlMs = 10000;
    ASSERT_NO_FATAL_FAILURE(bed.Gather("sync", options, owner, {&other}));
  }

  // The copy of `car` that `client` shows.
  vehicle::VehicleNetworkSync* CopyOn(network::NetworkClient& client) {
    for (auto* sync : e.FindAll<vehicle::VehicleNetworkSync>())
      if (&sync->GetComponent<network::NetworkView>()->client() == &client) return sync;
    return nullptr;
  }

  network::testing::Testbed bed;
  engine::Engine& e = bed.engine();
  vehicle::testing::TestTrack track;
  network::testing::Peer& owner = bed.AddPeer("Owner");
  network::testing::Peer& other = bed.AddPeer("Other");
};

TEST_F(NetworkSync, TheOtherPlayersCopyIsExternalAndFollowsTheOwner) {
  engine::GameObject* car = owner.client.Instantiate(kCarPath, track.startPosition, track.startRotation);
  ASSERT_NE(car, nullptr);
  auto* driven = car->GetComponent<vehicle::VehicleController>();
  vehicle::HeldInputs driver;
  driver.inputs.throttle = 0.5f;
  driven->SetDriver(&driver);
  ASSERT_TRUE(bed.StepUntil([&] { return CopyOn(other.client) != nullptr; }));
  vehicle::VehicleNetworkSync& copy = *CopyOn(other.client);
  auto& shown = *copy.GetComponent<vehicle::VehicleController>();
  const engine::Vec3 start = shown.transform().position();

  ASSERT_TRUE(bed.StepUntil([&] { return Distance(start, shown.transform().position()) > 20; }));
  EXPECT_TRUE(copy.isRemote());
  EXPECT_TRUE(shown.externalController);
  EXPECT_TRUE(shown.rigidbody()->isKinematic());
  EXPECT_FALSE(car->GetComponent<vehicle::VehicleNetworkSync>()->isRemote());
  EXPECT_FALSE(driven->externalController);
  // Close behind: about the interpolation delay at the owner's speed (1.4 m at 50 km/h).
  EXPECT_LT(Distance(shown.transform().position(), car->transform().position()), 3.0f);
  EXPECT_FLOAT_EQ(copy.remoteInputs().throttle, 0.5f);
  EXPECT_GT(shown.speed(), 20.0f) << "the copy moves as a body, so its speed reads right";

  // An update whose numbers are not numbers is reported and leaves the copy on its way.
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The owner's clock, position, rotation, velocity, spin, then the four pedals and nitro.
  const network::ValueList bad = {1.0f, nan,  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false};
  network::Stream stream = network::Stream::ForReading(bad);
  copy.OnSerializeView(stream, network::MessageInfo{});
  EXPECT_FALSE(stream.failed());
  EXPECT_TRUE(log.Contains("holds values that are not numbers"));
  bed.StepFrames(30);
  const engine::Vec3 p = shown.transform().position();
  EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
  EXPECT_LT(Distance(p, car->transform().position()), 3.0f);
  // On a clean link the delay settles near one and a half send intervals (20 a second).
  EXPECT_GE(copy.interpolationDelay(), copy.minInterpolationDelay);
  EXPECT_LT(copy.interpolationDelay(), 0.15f);
}

// Another player's copy is a ghost for physics; one that goes quiet fades, and one whose player has
// gone is not drawn; the owner's own car keeps its colliders and its looks throughout.
TEST_F(NetworkSync, TheCopyIsAGhostThatFadesWhenQuietAndHidesWhenItsPlayerHasGone) {
  engine::GameObject* car = owner.client.Instantiate(kCarPath, track.startPosition, track.startRotation);
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(bed.StepUntil([&] { return CopyOn(other.client) != nullptr && CopyOn(other.client)->isRemote(); }));
  vehicle::VehicleNetworkSync& copy = *CopyOn(other.client);
  const auto colliders = copy.gameObject().GetComponentsInChildren<engine::Collider>(true);
  ASSERT_FALSE(colliders.empty());
  for (const engine::Collider* collider : colliders) EXPECT_FALSE(collider->enabled());
  for (const engine::Collider* collider : car->GetComponentsInChildren<engine::Collider>(true))
    EXPECT_TRUE(collider->enabled());
  bed.StepFrames(10);
  EXPECT_FLOAT_EQ(copy.opacity(), 1);

  // Without its sync the owner's view has nothing left to stream.
  e.Destroy(car->GetComponent<vehicle::VehicleNetworkSync>());
  bed.StepFrames(static_cast<int>((copy.staleAfter + copy.fadeTime + 0.2f) / network::testing::Testbed::kFrame));
  EXPECT_FLOAT_EQ(copy.opacity(), copy.ghostAlpha);
  for (engine::MeshRenderer* renderer : copy.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_FLOAT_EQ(renderer->opacity(), copy.ghostAlpha);
  for (engine::MeshRenderer* renderer : car->GetComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_FLOAT_EQ(renderer->opacity(), 1);

  // Gone for now (keeping the slot): the copy stays, undrawn, and no collider comes back.
  ASSERT_TRUE(owner.client.LeaveRoom(true));
  ASSERT_TRUE(bed.StepUntil([&] { return copy.opacity() == 0; }));
  for (engine::MeshRenderer* renderer : copy.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_EQ(renderer->opacity(), 0);
  for (const engine::Collider* collider : colliders) EXPECT_FALSE(collider->enabled());
}

}  // namespace
}  // namespace vehicle_test
