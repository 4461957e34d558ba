#pragma once
// sideways-relay [--bind ADDR] [--port N] [--config FILE] [--app-id ID]
#include <optional>
#include <string>
#include <vector>

#include "server/relay/config.hpp"

namespace relay {

inline constexpr const char* kUsage =
    "usage: sideways-relay [--bind ADDR] [--port N] [--config FILE] [--app-id ID]\n"
    "  --bind ADDR    IPv4 address to listen on (default 127.0.0.1)\n"
    "  --port N       UDP port, 0 lets the system pick (default 5055)\n"
    "  --config FILE  JSON settings; flags override it\n"
    "  --app-id ID    the game id clients must present (default sideways)\n";

struct CommandLine {
  bool help = false;
  std::optional<std::string> configPath;
  std::optional<std::string> bind;
  std::optional<uint16_t> port;
  std::optional<std::string> appId;
};

// Fills `out` from argv (without the program name); returns an error naming the bad argument.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out);
// Defaults, then the config file, then the flags. Returns an error if any of them is bad.
std::optional<std::string> BuildConfig(const CommandLine& commandLine, RelayConfig& config);

}  // namespace relay
