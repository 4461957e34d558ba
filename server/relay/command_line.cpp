/*
 * Turns the relay's arguments into optional overrides, then lays them over the config file's
 * values and checks the result. One flag table serves both parsing and the help text.
 */
#include "server/relay/command_line.hpp"

#include "platform/settings/command_line.hpp"

namespace relay {
namespace {

// The table's entries write into `c`, so it must outlive them.
std::vector<settings::Flag> Flags(CommandLine& c) {
  using settings::Text;
  return {
      {"--bind", "ADDR", "IPv4 address to listen on (default 127.0.0.1)", Text(c.bind, "needs an IPv4 address")},
      {"--port", "N", "UDP port, 0 lets the system pick (default 5055)", settings::Whole(c.port, 0, 65535)},
      {"--config", "FILE", "JSON settings; flags override it", Text(c.configPath)},
      {"--app-id", "ID", "the game id clients must present (default sideways)", Text(c.appId, "needs a game id")},
  };
}

}  // namespace

std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  const settings::FlagsRead read = settings::ReadFlags(Flags(out), views);
  out.help = read.help;
  return read.error;
}

std::string HelpText() {
  // The table needs a target even when only its text is wanted.
  CommandLine unused;
  return settings::HelpText("sideways-relay", Flags(unused));
}

// The file is validated on its own first, so a bad 'bind' in it is an error even when --bind would
// replace it.
std::optional<std::string> BuildConfig(const CommandLine& commandLine, RelayConfig& config) {
  if (commandLine.configPath) {
    if (auto error = ApplyConfigFile(*commandLine.configPath, config)) return error;
  }
  if (commandLine.bind) config.bind = *commandLine.bind;
  if (commandLine.port) config.port = *commandLine.port;
  if (commandLine.appId) config.appId = *commandLine.appId;
  return ValidateConfig(config);
}

}  // namespace relay
