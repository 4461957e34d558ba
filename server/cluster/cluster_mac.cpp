/*
 * Signs a byte string by appending a tag computed over it, and checks one by recomputing the tag
 * over everything before its last 32 bytes.
 */
#include "server/cluster/cluster_mac.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace cluster {
namespace {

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

bool AppendMac(std::vector<uint8_t>& bytes, std::string_view secret) {
  const auto mac = Mac(bytes, secret);
  if (!mac) return false;
  bytes.insert(bytes.end(), mac->begin(), mac->end());
  return true;
}

std::optional<std::span<const uint8_t>> VerifiedBody(std::span<const uint8_t> bytes, std::string_view secret) {
  // Keeps the subtraction below from wrapping. Exactly 32 bytes passes on as an empty body whose
  // tag is still checked.
  if (bytes.size() < kMacBytes) return std::nullopt;
  const std::span<const uint8_t> body = bytes.first(bytes.size() - kMacBytes);
  const auto mac = Mac(body, secret);
  if (!mac || CRYPTO_memcmp(mac->data(), bytes.last(kMacBytes).data(), kMacBytes) != 0) return std::nullopt;
  // A view into the caller's buffer, not a copy: it is valid only while `bytes` is.
  return body;
}

}  // namespace cluster
