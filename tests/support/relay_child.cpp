/*
 * Starts the relay with its port ahead of the other options, then takes the port it really listens
 * on from its log line, which is how a caller that passed 0 learns it.
 */
#include "support/relay_child.hpp"

#include <charconv>

namespace test_support {

namespace {

std::vector<std::string> RelayArgs(uint16_t port, const std::vector<std::string>& options) {
  std::vector<std::string> args{SIDEWAYS_RELAY_EXE, "--port", std::to_string(port)};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

}  // namespace

RelayChild::RelayChild(uint16_t port, const std::vector<std::string>& options, std::chrono::milliseconds timeout)
    : ChildProcess(RelayArgs(port, options), Capture::Stderr) {
  const std::optional<std::string> line = started() ? WaitForLine("event=listening", timeout) : std::nullopt;
  const size_t at = line ? line->find("port=") : std::string::npos;
  // Covers a child that did not start, a line that did not come and a line without a port.
  if (at == std::string::npos) return;
  uint16_t listening = 0;
  // Skips the five characters of "port=". Parsing stops at the first non-digit, so "port=4000 x"
  // gives 4000, while 70000 overflows 16 bits and leaves port_ empty.
  const char* digits = line->data() + at + 5;
  const auto [end, error] = std::from_chars(digits, line->data() + line->size(), listening);
  if (error == std::errc() && end != digits) port_ = listening;
}

}  // namespace test_support
