#pragma once
// A sideways-relay run as a child process, and the port it listens on. It is killed when this goes.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace test_support {

class RelayChild : public ChildProcess {
 public:
  // The relay on `port` (0: one the system picks) with `options` after it, its stderr piped back;
  // waits up to `timeout` for its "event=listening" line.
  RelayChild(uint16_t port, const std::vector<std::string>& options, std::chrono::milliseconds timeout);

  // The port on that line; empty when it never came in time or the port did not read.
  std::optional<uint16_t> port() const { return port_; }

 private:
  std::optional<uint16_t> port_;
};

}  // namespace test_support
