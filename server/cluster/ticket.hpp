#pragma once
// A room ticket: the master's word to one game server that one player may enter one room there, for a
// short while, once. The claims are laid out like the wire protocol and followed by their
// HMAC-SHA256 under the cluster's secret, so a game server trusts a ticket without asking the master,
// and nobody without the secret can make or alter one.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cluster {

struct TicketClaims {
  std::string room{};
  // The player: the nickname the master accepted and the id it gave the connection.
  std::string nickname{};
  uint64_t userId = 0;
  std::string gameServer{};
  // Wall-clock milliseconds since 1970, so that every machine of the cluster reads it alike.
  uint64_t expiresAtMs = 0;
  // Random; a game server remembers it until the ticket expires, so the ticket serves once.
  uint64_t nonce = 0;
  // The room does not exist yet and the ticket lets its bearer create it.
  bool create = false;
  bool operator==(const TicketClaims&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) {
    a(s.room, s.nickname, s.userId, s.gameServer, s.expiresAtMs, s.nonce, s.create);
  }
};

std::vector<uint8_t> SignTicket(const TicketClaims& claims, std::string_view secret);

enum class TicketProblem : uint8_t { None, Malformed, Forged, Expired, OtherServer, OtherPlayer, Replayed };
// "malformed", "forged", ...: for the refusal sent to the client and the log.
std::string_view TicketProblemName(TicketProblem problem);

struct TicketCheck {
  TicketProblem problem = TicketProblem::None;
  TicketClaims claims;
};

// Checks the signature first (in constant time), then the claims' server and expiry. Says nothing of
// replays: UsedNonces does.
TicketCheck VerifyTicket(std::span<const uint8_t> ticket, std::string_view secret, std::string_view gameServer,
                         uint64_t nowMs);

// The nonces of the tickets a game server took, each until its ticket expires.
class UsedNonces {
 public:
  // False if the nonce was taken already; otherwise keeps it.
  bool Take(uint64_t nonce, uint64_t expiresAtMs, uint64_t nowMs);
  size_t size() const { return expiries_.size(); }

 private:
  std::map<uint64_t, uint64_t> expiries_;  // nonce -> expiry
};

// Milliseconds since 1970 on this machine's clock.
uint64_t WallMilliseconds();

}  // namespace cluster
