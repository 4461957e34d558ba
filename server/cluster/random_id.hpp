#pragma once
// 64 random bits from the system's source: ticket nonces and a process's incarnation.
#include <cstdint>
#include <random>

namespace cluster {

inline uint64_t RandomId() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) | device();
}

}  // namespace cluster
