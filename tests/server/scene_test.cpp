// Scene synchronisation: the host's level loads reach everyone, late joiners get the current level.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

TEST(SceneSync, HostLevelLoadsReachEveryoneAndLateJoiners) {
  RelayHarness harness;
  TestClient& a = harness.AddClient("A");
  TestClient& b = harness.AddClient("B");
  harness.Gather("track-1", {}, a, {&b});
  // -1 means that no level has been loaded in this room yet.
  EXPECT_EQ(b.Last<net::RoomJoined>().level, -1);

  // The guest asks for level 4 and the host later for 2. The different numbers show that the
  // refused load left no trace.
  b.connection.Send(net::LoadLevel{4});
  ASSERT_TRUE(harness.PumpUntil([&] { return b.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(b.Last<net::OperationFailed>().code, net::ErrorCode::NotHost);

  a.connection.Send(net::LoadLevel{2});
  ASSERT_TRUE(harness.PumpUntil([&] { return b.Count<net::LevelChanged>() == 1; }));
  EXPECT_EQ(b.Last<net::LevelChanged>().level, 2);

  TestClient& late = harness.AddClient("late");
  late.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness.PumpUntil([&] { return late.connection.inRoom(); }));
  // The late joiner finds the level in its RoomJoined reply, so it need not have seen the earlier
  // LevelChanged.
  EXPECT_EQ(late.Last<net::RoomJoined>().level, 2);
}

TEST(SceneSync, RoomsWithoutSyncRefuseLevelLoads) {
  RelayHarness harness;
  TestClient& a = harness.AddClient("A");
  net::RoomOptions options;
  // A is alone and therefore the host, so the refusal below comes from this option and not from a
  // missing right.
  options.sceneSync = false;
  harness.Gather("free", options, a, {});
  a.connection.Send(net::LoadLevel{2});
  ASSERT_TRUE(harness.PumpUntil([&] { return a.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(a.Last<net::OperationFailed>().code, net::ErrorCode::SceneSyncOff);
}

}  // namespace
}  // namespace relay::testing
