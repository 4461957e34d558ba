// State streams: unreliable, sequenced, only from the view's controller, forwarded to the others.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

// A, B and C become actors 1, 2 and 3, so their first views are 1001, 2001 and 3001. The harness
// must be declared before the references drawn from it.
class Streams : public ::testing::Test {
 protected:
  void SetUp() override { harness_.Gather("track-1", {}, a_, {&b_, &c_}); }

  // Keeps arrival order and ignores the sender, so an empty result means that no one's update for
  // that view got through.
  std::vector<uint16_t> SequencesSeenBy(const TestClient& client, int32_t viewId) {
    std::vector<uint16_t> sequences;
    for (const net::StreamUpdate& update : client.All<net::StreamUpdate>()) {
      if (update.viewId == viewId) sequences.push_back(update.sequence);
    }
    return sequences;
  }

  RelayHarness harness_;
  TestClient& a_ = harness_.AddClient("A");
  TestClient& b_ = harness_.AddClient("B");
  TestClient& c_ = harness_.AddClient("C");
};

TEST_F(Streams, UpdatesReachTheOthersStampedWithTheSender) {
  const net::ValueList state = {std::vector<float>{1, 2, 3, 0, 0, 0, 1}, int32_t{4}};
  a_.connection.SendState(1001, state);
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::StreamUpdate>() == 1 && c_.Count<net::StreamUpdate>() == 1; }));
  // The fields checked are sender 1, view 1001 and sequence 1, the first number the connection
  // gives out.
  EXPECT_EQ(b_.Last<net::StreamUpdate>(), (net::StreamUpdate{1, 1001, 1, state}));
  EXPECT_EQ(a_.Count<net::StreamUpdate>(), 0u);
}

TEST_F(Streams, OnlyTheControllerMayStreamAView) {
  // View 1001 is A's, so this must not be forwarded. The permitted update on 2001 follows it as a
  // marker: once C has that one, the relay has had its chance to forward the first.
  b_.connection.SendState(1001, {int32_t{666}});
  b_.connection.SendState(2001, {int32_t{1}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return !SequencesSeenBy(c_, 2001).empty(); }));
  EXPECT_TRUE(SequencesSeenBy(c_, 1001).empty());

  a_.connection.Send(net::TransferOwnership{1001, 2});
  // B waits to hear of the transfer before it streams the view.
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OwnershipChanged>() == 1; }));
  b_.connection.SendState(1001, {int32_t{7}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return !SequencesSeenBy(c_, 1001).empty(); }));
  EXPECT_EQ(c_.Last<net::StreamUpdate>().sender, 2);
}

TEST_F(Streams, StaleSequenceNumbersAreDropped) {
  RawClient& raw = harness_.AddGreetedRawClient();
  raw.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return !raw.All<net::RoomJoined>().empty(); }));
  const int32_t view = raw.All<net::RoomJoined>()[0].actor * 1000 + 1;
  // 5 passes, 3 is older, the second 5 is a repeat, and 6 passes. 0xFFF0 is 65520, which lies 22
  // steps behind 6 when counting wraps at 65536.
  for (const uint16_t sequence : {5, 3, 5, 6, 0xFFF0}) raw.Send(net::StateUpdate{view, sequence, {}});
  // 0xFFF0 is "older" than 6 after wrap-around; 7 is newer.
  raw.Send(net::StateUpdate{view, 7, {}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return SequencesSeenBy(b_, view).size() >= 3; }));
  EXPECT_EQ(SequencesSeenBy(b_, view), (std::vector<uint16_t>{5, 6, 7}));
}

TEST_F(Streams, AStreamOnTheReliableChannelIsAProtocolViolation) {
  RawClient& raw = harness_.AddGreetedRawClient();
  raw.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return !raw.All<net::RoomJoined>().empty(); }));
  std::vector<uint8_t> bytes;
  // The raw client is the fourth actor and 4001 is its own view, so the channel is the only thing
  // wrong. Encoding by hand lets the test pick that channel.
  net::Encode(net::StateUpdate{4001, 1, {}}, bytes);
  raw.SendBytes(net::Channel::Reliable, bytes);
  ASSERT_TRUE(harness_.PumpUntil([&] { return raw.disconnected; }));
  EXPECT_TRUE(harness_.Logged("StateUpdate on the wrong channel"));
}

}  // namespace
}  // namespace relay::testing
