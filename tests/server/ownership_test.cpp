// Network view ownership: requests go to the controller, transfers reach everyone.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

// Gather lets the clients in one after another, so A is actor 1 and host, B is actor 2 and C is
// actor 3. View 2001 belongs to actor 2, view 1001 to actor 1 and view 5 to nobody.
class Ownership : public ::testing::Test {
 protected:
  void SetUp() override { harness_.Gather("track-1", {}, a_, {&b_, &c_}); }

  RelayHarness harness_;
  TestClient& a_ = harness_.AddClient("A");
  TestClient& b_ = harness_.AddClient("B");
  TestClient& c_ = harness_.AddClient("C");
};

TEST_F(Ownership, RequestReachesTheOwnerWhoseTransferEveryoneHears) {
  c_.connection.Send(net::RequestOwnership{2001});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OwnershipRequested>() == 1; }));
  // The relay passes on the view and the actor who asks, here 3 for C. The host hears nothing of
  // it, as B controls this view.
  EXPECT_EQ(b_.Last<net::OwnershipRequested>(), (net::OwnershipRequested{2001, 3}));
  EXPECT_EQ(a_.Count<net::OwnershipRequested>(), 0u);

  b_.connection.Send(net::TransferOwnership{2001, 3});
  ASSERT_TRUE(harness_.PumpUntil([&] {
    return a_.Count<net::OwnershipChanged>() == 1 && b_.Count<net::OwnershipChanged>() == 1 &&
           c_.Count<net::OwnershipChanged>() == 1;
  }));
  // The fields are the view, the new owner and the previous one: 2001 goes to 3 from 2.
  EXPECT_EQ(a_.Last<net::OwnershipChanged>(), (net::OwnershipChanged{2001, 3, 2}));

  // Someone who joins later missed the change, so the snapshot must list the views that have
  // moved.
  TestClient& late = harness_.AddClient("late");
  late.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return late.connection.inRoom(); }));
  EXPECT_EQ(late.Last<net::RoomJoined>().movedViews, (std::vector<net::ViewOwner>{{2001, 3}}));
}

TEST_F(Ownership, OnlyTheControllerGivesAViewAway) {
  // C names itself as the new owner, but B controls the view.
  c_.connection.Send(net::TransferOwnership{2001, 3});
  ASSERT_TRUE(harness_.PumpUntil([&] { return c_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(c_.Last<net::OperationFailed>().code, net::ErrorCode::NotOwner);
  // B may give the view away, but the room has no actor 9.
  b_.connection.Send(net::TransferOwnership{2001, 9});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(b_.Last<net::OperationFailed>().code, net::ErrorCode::UnknownPlayer);
  // Scene views belong to nobody, so the host controls them.
  a_.connection.Send(net::TransferOwnership{5, 2});
  // A count of exactly 1 also shows that the two refused transfers were not broadcast.
  ASSERT_TRUE(harness_.PumpUntil([&] { return c_.Count<net::OwnershipChanged>() == 1; }));
  EXPECT_EQ(c_.Last<net::OwnershipChanged>(), (net::OwnershipChanged{5, 2, 0}));
}

TEST_F(Ownership, ViewsTakenOverGoBackToTheirCreatorWhenTheTakerLeaves) {
  a_.connection.Send(net::TransferOwnership{1001, 3});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OwnershipChanged>() == 1; }));
  c_.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OwnershipChanged>() == 2; }));
  // C leaves as owner of 1001, and the relay itself announces the return: to actor 1, from actor
  // 3.
  EXPECT_EQ(b_.Last<net::OwnershipChanged>(), (net::OwnershipChanged{1001, 1, 3}));
}

}  // namespace
}  // namespace relay::testing
