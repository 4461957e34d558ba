#pragma once
// sideways-relay's command line: one table of flags, which also makes its --help text.
#include <optional>
#include <string>
#include <vector>

#include "server/relay/config.hpp"

namespace relay {

struct CommandLine {
  bool help = false;
  std::optional<std::string> configPath;
  std::optional<std::string> bind;
  std::optional<uint16_t> port;
  std::optional<std::string> appId;
  std::optional<std::string> role;
  std::optional<std::string> nats;
  std::optional<std::string> serverId;
  std::optional<std::string> publicAddress;
};

// Fills `out` from argv (without the program name); returns an error naming the bad argument.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out);
std::string HelpText();
// Defaults, then the config file, then the flags. Returns an error if any of them is bad.
std::optional<std::string> BuildConfig(const CommandLine& commandLine, RelayConfig& config);

}  // namespace relay
