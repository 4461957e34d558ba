#pragma once
// Stream sequence numbers wrap at 2^16; "newer" means less than half the range ahead.
#include <cstdint>

namespace net {

constexpr bool IsNewerSequence(uint16_t candidate, uint16_t last) {
  return candidate != last && static_cast<uint16_t>(candidate - last) < 0x8000u;
}

}  // namespace net
