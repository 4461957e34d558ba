#include "platform/network/protocol/enet_resends.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace net {
namespace {

// A peer with reliable packets in flight, as ENet keeps them: in the order they were last sent,
// each with when that was and how long it waits for its acknowledgement before the next try.
class PeerInFlight : public testing::Test {
 protected:
  void SetUp() override {
    enet_list_clear(&peer_.sentReliableCommands);
    peer_.roundTripTime = 200;
    peer_.roundTripTimeVariance = 10;
  }

  ENetOutgoingCommand& Sent(enet_uint32 atMs, enet_uint32 waitMs) {
    ENetOutgoingCommand& packet = packets_.emplace_back();
    packet.sentTime = atMs;
    packet.roundTripTimeout = waitMs;
    enet_list_insert(enet_list_end(&peer_.sentReliableCommands), &packet);
    return packet;
  }

  ENetPeer peer_{};
  std::deque<ENetOutgoingCommand> packets_;  // stays put as it grows, as the list's links need
};

// A keep-alive ping lost three times waits 2 s for its fourth try; a message sent in the same packet
// as that try is due after its own first wait, and is looked for then rather than after the ping's.
TEST_F(PeerInFlight, APacketBehindOneBackedOffIsResentWhenItIsItselfDue) {
  ENetOutgoingCommand& ping = Sent(1000, 2000);
  ENetOutgoingCommand& message = Sent(1000, 240);
  KeepResendsPrompt(peer_);
  EXPECT_EQ(ping.roundTripTimeout, kLongestResendWaitMs);
  EXPECT_EQ(message.roundTripTimeout, 240u);
  EXPECT_EQ(peer_.nextTimeout, 1240u);
}

TEST_F(PeerInFlight, NoTryWaitsLongerThanTheLongestWaitOrTheLinksOwnTimeout) {
  struct Case {
    const char* what;
    enet_uint32 roundTrip, deviation, wait, expected;
  };
  const std::vector<Case> cases = {
      {"a wait ENet has doubled three times", 200, 10, 1920, kLongestResendWaitMs},
      {"a first wait, shorter", 200, 10, 240, 240},
      {"a slow link's own first wait, longer", 600, 50, 800, 800},
      {"a slow link's wait doubled", 600, 50, 1600, 800},
  };
  for (const Case& c : cases) {
    peer_.roundTripTime = c.roundTrip;
    peer_.roundTripTimeVariance = c.deviation;
    ENetOutgoingCommand& packet = Sent(0, c.wait);
    KeepResendsPrompt(peer_);
    EXPECT_EQ(packet.roundTripTimeout, c.expected) << c.what;
    enet_list_clear(&peer_.sentReliableCommands);
  }
}

// ENet's clock wraps after 49 days: a packet due just before the wrap is due before one due after it.
TEST_F(PeerInFlight, TheFirstDueIsFoundAcrossTheClocksWrap) {
  Sent(0xFFFFFE00u, 300);
  Sent(0xFFFFFF80u, 480);  // due at 0x160, past the wrap
  KeepResendsPrompt(peer_);
  EXPECT_EQ(peer_.nextTimeout, 0xFFFFFE00u + 300u);
}

TEST_F(PeerInFlight, NothingInFlightLeavesENetsNextLookAlone) {
  peer_.nextTimeout = 777;
  KeepResendsPrompt(peer_);
  EXPECT_EQ(peer_.nextTimeout, 777u);
}

}  // namespace
}  // namespace net
