#include "server/cluster/ticket.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <chrono>
#include <optional>

#include "platform/network/protocol/wire_format.hpp"

namespace cluster {
namespace {

constexpr size_t kMacBytes = 32;  // SHA-256

std::optional<std::array<uint8_t, kMacBytes>> Mac(std::span<const uint8_t> body, std::string_view secret) {
  std::array<uint8_t, kMacBytes> mac{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), body.data(), body.size(), mac.data(),
           &length) == nullptr ||
      length != kMacBytes) {
    return std::nullopt;
  }
  return mac;
}

}  // namespace

std::vector<uint8_t> SignTicket(const TicketClaims& claims, std::string_view secret) {
  std::vector<uint8_t> ticket;
  net::WireWriter writer(ticket);
  writer(claims);
  const auto mac = Mac(ticket, secret);
  if (writer.error() != net::CodecError::None || !mac) return {};
  ticket.insert(ticket.end(), mac->begin(), mac->end());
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
  const std::span<const uint8_t> body = ticket.first(ticket.size() - kMacBytes);
  const auto mac = Mac(body, secret);
  if (!mac || CRYPTO_memcmp(mac->data(), ticket.last(kMacBytes).data(), kMacBytes) != 0) {
    return {TicketProblem::Forged, {}};
  }
  net::ByteReader in(body);
  net::WireReader reader(in);
  reader(check.claims);
  // Signed by the master but not readable: a master of another version.
  if (!in.ok() || in.remaining() != 0) return {TicketProblem::Malformed, {}};
  if (check.claims.gameServer != gameServer) check.problem = TicketProblem::OtherServer;
  else if (check.claims.expiresAtMs <= nowMs) check.problem = TicketProblem::Expired;
  return check;
}

bool UsedNonces::Take(uint64_t nonce, uint64_t expiresAtMs, uint64_t nowMs) {
  std::erase_if(expiries_, [nowMs](const auto& entry) { return entry.second <= nowMs; });
  return expiries_.try_emplace(nonce, expiresAtMs).second;
}

uint64_t WallMilliseconds() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace cluster
