/*
 * Waits for the relay's listening line and parses the number after "port=", every failure ending
 * in an empty result.
 */
#include "support/relay_listening_port.hpp"

#include <charconv>
#include <string>

namespace test_support {

std::optional<uint16_t> RelayListeningPort(ChildProcess& relay, std::chrono::milliseconds timeout) {
  const std::optional<std::string> line = relay.WaitForLine("event=listening", timeout);
  const size_t at = line ? line->find("port=") : std::string::npos;
  if (at == std::string::npos) return std::nullopt;
  uint16_t port = 0;
  const char* digits = line->data() + at + 5;
  const auto [end, error] = std::from_chars(digits, line->data() + line->size(), port);
  // The 16-bit type makes from_chars report 65536 as out of range.
  if (error != std::errc() || end == digits) return std::nullopt;
  return port;
}

}  // namespace test_support
