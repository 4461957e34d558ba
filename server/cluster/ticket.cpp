/*
 * Packs a ticket's claims with a MAC behind them, and on the other side checks the MAC before
 * reading any claim. A game server needs two steps to accept a ticket: VerifyTicket for its
 * origin, server and expiry, then UsedNonces for its single use.
 */
#include "server/cluster/ticket.hpp"

#include <chrono>

#include "platform/network/protocol/wire_format.hpp"
#include "server/cluster/cluster_mac.hpp"

namespace cluster {

std::vector<uint8_t> SignTicket(const TicketClaims& claims, std::string_view secret) {
  std::vector<uint8_t> ticket;
  net::WireWriter writer(ticket);
  writer(claims);
  // An empty result stands for failure, which MasterRole::Redirect tests for before it sends
  // anything.
  if (writer.error() != net::CodecError::None || !AppendMac(ticket, secret)) return {};
  return ticket;
}

std::string_view TicketProblemName(TicketProblem problem) {
  switch (problem) {
    case TicketProblem::None: return "none";
    case TicketProblem::Malformed: return "malformed";
    case TicketProblem::Forged: return "forged";
    case TicketProblem::Expired: return "expired";
    case TicketProblem::OtherServer: return "for another game server";
    case TicketProblem::OtherPlayer: return "for another player";
    case TicketProblem::Replayed: return "used already";
  }
  return "unknown";
}

TicketCheck VerifyTicket(std::span<const uint8_t> ticket, std::string_view secret, std::string_view gameServer,
                         uint64_t nowMs) {
  TicketCheck check;
  if (ticket.size() <= kMacBytes) return {TicketProblem::Malformed, {}};
  const auto body = VerifiedBody(ticket, secret);
  if (!body) return {TicketProblem::Forged, {}};
  net::ByteReader in(*body);
  net::WireReader reader(in);
  reader(check.claims);
  // Signed by the master but not readable: a master of another version.
  if (!in.ok() || in.remaining() != 0) return {TicketProblem::Malformed, {}};
  // From here the claims are returned even with a problem set. A ticket that is both expired and
  // for another server is reported as the latter.
  if (check.claims.gameServer != gameServer) check.problem = TicketProblem::OtherServer;
  else if (check.claims.expiresAtMs <= nowMs) check.problem = TicketProblem::Expired;
  return check;
}

bool UsedNonces::Take(uint64_t nonce, uint64_t expiresAtMs, uint64_t nowMs) {
  // Drops a nonce at the same moment VerifyTicket starts to call its ticket expired, so on one
  // clock no ticket outlives its nonce and the map stays bounded by unexpired tickets.
  std::erase_if(expiries_, [nowMs](const auto& entry) { return entry.second <= nowMs; });
  return expiries_.try_emplace(nonce, expiresAtMs).second;
}

uint64_t WallMilliseconds() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace cluster
