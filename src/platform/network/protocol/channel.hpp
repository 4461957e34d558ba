#pragma once
// The two transport channels. Requests, events and remote calls must arrive whole and in order;
// state streams are superseded by the next update, so a lost one is not worth resending.
#include <cstdint>

namespace net {

enum class Channel : uint8_t {
  Reliable = 0,  // reliable, ordered
  Stream = 1,    // unreliable, sequenced: late packets are dropped, never reordered
};
inline constexpr uint8_t kChannelCount = 2;

}  // namespace net
