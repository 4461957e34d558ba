#pragma once
// HMAC-SHA256 under the cluster secret (OpenSSL's libcrypto), appended to the bytes it vouches for:
// the room tickets and every payload the pieces of a cluster publish on NATS, so that nobody who
// merely reaches the NATS server can pose as a game server or the master.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cluster {

inline constexpr size_t kMacBytes = 32;

// False (and `bytes` unchanged) only if libcrypto fails.
bool AppendMac(std::vector<uint8_t>& bytes, std::string_view secret);
// The bytes before the MAC when the MAC is theirs under `secret` (compared in constant time).
std::optional<std::span<const uint8_t>> VerifiedBody(std::span<const uint8_t> bytes, std::string_view secret);

}  // namespace cluster
