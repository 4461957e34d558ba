#pragma once
// A NATS server run as a child process on a free loopback port, for the tests and benchmarks of the
// relay's cluster. Found on PATH, or in /usr/bin or /usr/sbin where Debian's nats-server puts it; when
// it is nowhere, problem() says so and names the package, and the test fails with it (CI installs it).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "support/child_process.hpp"

namespace test_support {

class NatsChild {
 public:
  explicit NatsChild(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Empty once the server is ready; otherwise why it is not.
  const std::string& problem() const { return problem_; }
  // "nats://127.0.0.1:PORT"
  std::string url() const { return "nats://127.0.0.1:" + std::to_string(port_); }
  ChildProcess* process() { return process_.get(); }

 private:
  std::string problem_;
  uint16_t port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

// The path of the nats-server executable, or empty.
std::string FindNatsServer();
// A TCP port on 127.0.0.1 that nothing listens on just now.
uint16_t FreeLoopbackTcpPort();

}  // namespace test_support
