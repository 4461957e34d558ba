// A game server trusts a ticket only as the master signed it: for this server, in time, once.
#include "server/cluster/ticket.hpp"

#include <gtest/gtest.h>

namespace cluster {
namespace {

constexpr std::string_view kSecret = "cluster-secret-for-tests";
// A fixed time in milliseconds, passed in by each call, so expiry is tested exactly and without
// waiting.
constexpr uint64_t kNow = 1'800'000'000'000;

TicketClaims Claims() {
  return {.room = "Harbour 3", .nickname = "Kim", .userId = 42, .gameServer = "game-1",
          .expiresAtMs = kNow + 5000, .nonce = 7, .create = true};
}

TEST(Ticket, ASignedTicketReadsBackForItsServerUntilItExpires) {
  const std::vector<uint8_t> ticket = SignTicket(Claims(), kSecret);
  const TicketCheck good = VerifyTicket(ticket, kSecret, "game-1", kNow);
  EXPECT_EQ(good.problem, TicketProblem::None);
  EXPECT_EQ(good.claims, Claims());

  std::vector<uint8_t> flippedClaim = ticket;
  flippedClaim[3] ^= 0x01;  // inside the room's name
  // The signature ends the ticket, so changing the last byte leaves every claim as it was and
  // spoils only the proof.
  std::vector<uint8_t> flippedMac = ticket;
  flippedMac.back() ^= 0x80;
  struct Case {
    const char* what;
    std::vector<uint8_t> ticket;
    std::string_view secret, server;
    uint64_t now;
    TicketProblem problem;
  };
  // Each row departs from the good call in one respect. Three bytes cannot hold a signature and
  // give Malformed, while a full-length ticket with a wrong signature gives Forged. The expiry is
  // exclusive: with 5000 ms of life, the ticket already fails at exactly kNow + 5000.
  for (const Case& bad : {
           Case{"an altered claim", flippedClaim, kSecret, "game-1", kNow, TicketProblem::Forged},
           Case{"an altered signature", flippedMac, kSecret, "game-1", kNow, TicketProblem::Forged},
           Case{"another cluster's secret", ticket, "another-cluster-secret", "game-1", kNow, TicketProblem::Forged},
           Case{"too short to hold a signature", {1, 2, 3}, kSecret, "game-1", kNow, TicketProblem::Malformed},
           Case{"empty", {}, kSecret, "game-1", kNow, TicketProblem::Malformed},
           Case{"for another server", ticket, kSecret, "game-2", kNow, TicketProblem::OtherServer},
           Case{"at its expiry", ticket, kSecret, "game-1", kNow + 5000, TicketProblem::Expired},
       }) {
    EXPECT_EQ(VerifyTicket(bad.ticket, bad.secret, bad.server, bad.now).problem, bad.problem) << bad.what;
  }
}

TEST(Ticket, ANonceServesOnceUntilItsTicketExpires) {
  UsedNonces nonces;
  EXPECT_TRUE(nonces.Take(7, kNow + 100, kNow));
  // Still 50 ms before the ticket's expiry, so the nonce has to be remembered and the second use
  // refused.
  EXPECT_FALSE(nonces.Take(7, kNow + 100, kNow + 50)) << "a replay";
  EXPECT_TRUE(nonces.Take(8, kNow + 100, kNow + 50));
  // By kNow + 200 the nonces 7 and 8, both good until kNow + 100, have run out. Taking 9 clears
  // them, which leaves one stored and keeps the set from growing without end.
  EXPECT_TRUE(nonces.Take(9, kNow + 300, kNow + 200));
  EXPECT_EQ(nonces.size(), 1u) << "expired tickets' nonces are forgotten";
}

}  // namespace
}  // namespace cluster
