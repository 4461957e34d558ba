// libFuzzer target for the message decoder. Beyond never crashing or reading out of bounds, whatever
// decodes must encode back to exactly the same bytes: the decoder accepts one spelling per message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/network/protocol/codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  net::PeekHelloVersion(input);
  const net::DecodeResult decoded = net::Decode(input);
  if (!decoded.ok()) return 0;
  std::vector<uint8_t> encoded;
  if (net::Encode(*decoded.message, encoded) != net::CodecError::None) __builtin_trap();
  if (!std::equal(encoded.begin(), encoded.end(), input.begin(), input.end())) __builtin_trap();
  return 0;
}
