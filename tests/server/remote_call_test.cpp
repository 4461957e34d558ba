// Events and remote calls: relayed to the chosen targets with the sender stamped by the relay.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

// A room with three members who join in order, A, B and C, and so are senders 1, 2 and 3 in the
// expectations below.
class RemoteCalls : public ::testing::Test {
 protected:
  void SetUp() override { harness_.Gather("track-1", {}, a_, {&b_, &c_}); }

  bool EveryoneHas(size_t count) {
    return harness_.PumpUntil([&] {
      return a_.Count<net::RemoteCall>() >= count && b_.Count<net::RemoteCall>() >= count &&
             c_.Count<net::RemoteCall>() >= count;
    });
  }

  // Declared first because the three references are bound to clients it creates. It holds each
  // client by pointer, so adding more later leaves these references valid.
  RelayHarness harness_;
  TestClient& a_ = harness_.AddClient("A");
  TestClient& b_ = harness_.AddClient("B");
  TestClient& c_ = harness_.AddClient("C");
};

TEST_F(RemoteCalls, TargetsAndStampedSender) {
  // CallRemote has no sender field. Honk goes to A and C and Drift to all three, which gives A and
  // C two calls each and B one.
  b_.connection.Send(net::CallRemote{2001, "Honk", net::RpcTarget::Others, {int32_t{3}}});
  b_.connection.Send(net::CallRemote{2001, "Drift", net::RpcTarget::All, {}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::RemoteCall>() == 2 && c_.Count<net::RemoteCall>() == 2; }));
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::RemoteCall>() == 1; }));
  // The leading 2 is the relay's stamp for B, and index 0 also checks that Honk arrived ahead of
  // Drift.
  EXPECT_EQ(a_.All<net::RemoteCall>()[0], (net::RemoteCall{2, 2001, "Honk", {int32_t{3}}}));
  EXPECT_EQ(b_.Last<net::RemoteCall>().method, "Drift") << "All includes the sender";
  EXPECT_EQ(c_.Last<net::RemoteCall>().sender, 2);
}

TEST_F(RemoteCalls, EventsGoToOthersOrAll) {
  c_.connection.Send(net::RaiseEvent{7, net::EventTarget::Others, {std::string("lap")}});
  c_.connection.Send(net::RaiseEvent{8, net::EventTarget::All, {}});
  // C raised both events but gets only the one for All, so it ends with one where A and B have
  // two.
  ASSERT_TRUE(harness_.PumpUntil([&] {
    return a_.Count<net::RoomEvent>() == 2 && b_.Count<net::RoomEvent>() == 2 && c_.Count<net::RoomEvent>() == 1;
  }));
  EXPECT_EQ(a_.All<net::RoomEvent>()[0], (net::RoomEvent{3, 7, {std::string("lap")}}));
  EXPECT_EQ(c_.Last<net::RoomEvent>().code, 8);
}

TEST_F(RemoteCalls, AClientClaimingASenderIsDroppedAndNothingIsForwarded) {
  // The only message with a sender field is the relay's own; a client sending it is cut off.
  RawClient& forger = harness_.AddGreetedRawClient();
  forger.Send(net::JoinRoom{"track-1"});
  // The third join A sees, after B and C, is the forger's. Waiting for it means the forged call
  // comes from a real member of the room.
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerJoined>() == 3; }));
  forger.Send(net::RemoteCall{1, 1001, "GiveWin", {}});
  // A call that would be valid by itself, sent right behind the forged one: the zero counts below
  // show that it is not forwarded either.
  forger.Send(net::CallRemote{1001, "AfterForgery", net::RpcTarget::All, {}});
  // The counts are read only after A has seen the forger leave, when the relay has dealt with it.
  ASSERT_TRUE(harness_.PumpUntil([&] { return forger.disconnected && a_.Count<net::PlayerLeft>() == 1; }));
  EXPECT_EQ(forger.All<net::Goodbye>().at(0).reason, net::DisconnectReason::UnexpectedMessage);
  EXPECT_EQ(a_.Count<net::RemoteCall>(), 0u);
  EXPECT_EQ(b_.Count<net::RemoteCall>(), 0u);

  // The room carries on.
  a_.connection.Send(net::CallRemote{1001, "Go", net::RpcTarget::Others, {}});
  // Exactly one call each, so a late arrival of either forger call would show here as well.
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::RemoteCall>() == 1 && c_.Count<net::RemoteCall>() == 1; }));
  EXPECT_EQ(b_.Last<net::RemoteCall>().sender, 1);
}

TEST_F(RemoteCalls, RejectsCallsOnImpossibleViews) {
  // View 2000 is refused where 2001 was accepted above. The caller gets its view and method back
  // with the reason, so it can tell which call failed.
  a_.connection.Send(net::CallRemote{2000, "Nobody", net::RpcTarget::Others, {}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::CallRefused>() == 1; }));
  EXPECT_EQ(a_.Last<net::CallRefused>(), (net::CallRefused{2000, "Nobody", net::ErrorCode::InvalidViewId,
                                                           "view 2000 is not a view id"}));
}

}  // namespace
}  // namespace relay::testing
