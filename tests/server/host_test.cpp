// The host (master client): the creator at first, then the lowest remaining actor.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

TEST(Host, MovesToTheLowestRemainingActorWhenTheHostLeaves) {
  RelayHarness harness;
  TestClient& a = harness.AddClient("A");
  TestClient& b = harness.AddClient("B");
  TestClient& c = harness.AddClient("C");
  TestClient& d = harness.AddClient("D");
  harness.Gather("track-1", {}, a, {&b, &c, &d});
  ASSERT_TRUE(a.connection.isHost());

  // Actor 2 leaving changes nothing for the host.
  b.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness.PumpUntil([&] { return c.Count<net::PlayerLeft>() == 1 && d.Count<net::PlayerLeft>() == 1; }));
  EXPECT_EQ(c.Count<net::HostChanged>(), 0u);

  a.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness.PumpUntil([&] { return c.Count<net::HostChanged>() == 1 && d.Count<net::HostChanged>() == 1; }));
  EXPECT_EQ(d.Last<net::HostChanged>().host, 3);
  EXPECT_TRUE(c.connection.isHost());
  EXPECT_FALSE(d.connection.isHost());

  // A dropped connection moves the host the same way.
  c.connection.Disconnect();
  ASSERT_TRUE(harness.PumpUntil([&] { return d.Count<net::HostChanged>() == 2; }));
  EXPECT_TRUE(d.connection.isHost());
}

}  // namespace
}  // namespace relay::testing
