// Two players in one room through a relay: the owner drives its car, the other player's copy of it
// is externally controlled and follows the stream. Both players live in this one engine, so the
// cars do not collide with each other here.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/car_fixture.hpp"
#include "platform/vehicle/relay_process.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace vehicle_test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kCarPath = "Player Cars/Test Coupe";

class NetworkSync : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!relay.available()) GTEST_SKIP() << relay.problem();
    track = vehicle::testing::BuildTestTrack(e);
    const vehicle::CarSpec plan;
    e.Get<engine::PhysicsWorld>().IgnoreLayerCollision(plan.layer, plan.layer);
    e.Get<engine::Resources>().Register(
        kCarPath, std::make_shared<engine::Template>("Test Coupe", [](engine::GameObject& root) {
          vehicle::BuildStandardCar(root);
          root.AddComponent<network::NetworkView>();
          root.AddComponent<vehicle::VehicleNetworkSync>();
        }));
    network::NetworkSettings settings;
    settings.port = relay.port();
    for (network::NetworkClient* c : {&owner, &other}) ASSERT_TRUE(c->Connect(settings));
    ASSERT_TRUE(StepUntil([&] {
      return owner.state() == network::ClientState::ConnectedToMaster &&
             other.state() == network::ClientState::ConnectedToMaster;
    }));
    ASSERT_TRUE(owner.CreateRoom("sync"));
    ASSERT_TRUE(StepUntil([&] { return owner.inRoom(); }));
    ASSERT_TRUE(other.JoinRoom("sync"));
    ASSERT_TRUE(StepUntil([&] { return other.inRoom() && owner.playerList().size() == 2; }));
  }

  // Steps frames, giving the relay process a moment each, until `done` or the bound.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      e.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // The copy of `car` that `client` shows.
  vehicle::VehicleNetworkSync* CopyOn(network::NetworkClient& client) {
    for (auto* sync : e.FindAll<vehicle::VehicleNetworkSync>())
      if (&sync->GetComponent<network::NetworkView>()->client() == &client) return sync;
    return nullptr;
  }

  RelayProcess relay;
  engine::Engine e;
  vehicle::testing::TestTrack track;
  network::NetworkClient& owner = e.Get<network::NetworkModule>().client();
  network::NetworkClient& other = e.Get<network::NetworkModule>().AddClient();
};

TEST_F(NetworkSync, TheOtherPlayersCopyIsExternalAndFollowsTheOwner) {
  engine::GameObject* car = owner.Instantiate(kCarPath, track.startPosition, track.startRotation);
  ASSERT_NE(car, nullptr);
  auto* driven = car->GetComponent<vehicle::VehicleController>();
  ScriptedDriver driver;
  driver.script = [](vehicle::VehicleController&, float) {
    vehicle::DriverInputs in;
    in.throttle = 0.5f;
    return in;
  };
  driven->SetDriver(&driver);
  ASSERT_TRUE(StepUntil([&] { return CopyOn(other) != nullptr; }));
  vehicle::VehicleNetworkSync& copy = *CopyOn(other);
  auto& shown = *copy.GetComponent<vehicle::VehicleController>();
  const engine::Vec3 start = shown.transform().position();

  ASSERT_TRUE(StepUntil([&] { return Distance(start, shown.transform().position()) > 20; }));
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
  // Position, rotation, velocity, spin, then the four pedals and nitro.
  const network::ValueList bad = {nan,  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false};
  network::Stream stream = network::Stream::ForReading(bad);
  copy.OnSerializeView(stream, network::MessageInfo{});
  EXPECT_FALSE(stream.failed());
  EXPECT_TRUE(log.Contains("holds values that are not numbers"));
  StepUntil([] { return false; }, 30);
  const engine::Vec3 p = shown.transform().position();
  EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
  EXPECT_LT(Distance(p, car->transform().position()), 3.0f);
}

}  // namespace
}  // namespace vehicle_test
