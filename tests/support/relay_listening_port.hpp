#pragma once
// Where a sideways-relay run as a child process with its stderr captured listens.
#include <chrono>
#include <cstdint>
#include <optional>

#include "support/child_process.hpp"

namespace test_support {

// The port on the relay's "event=listening" line (the one the system picked for "--port 0"), once it
// has written that line within the timeout; empty when it never does or the port does not read.
std::optional<uint16_t> RelayListeningPort(ChildProcess& relay, std::chrono::milliseconds timeout);

}  // namespace test_support
