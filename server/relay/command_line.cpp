/*
 * Parses the arguments into optional values first and merges them into the settings afterwards.
 * That keeps a flag that was not given apart from one given its default value, so BuildConfig can
 * lay the flags over the config file without undoing what the file set.
 */
#include "server/relay/command_line.hpp"

#include "platform/settings/command_line.hpp"

namespace relay {
namespace {

// The table writes into `c` as the arguments are read, so `c` must outlive the flags returned
// here.
std::vector<settings::Flag> Flags(CommandLine& c) {
  using settings::Text;
  return {
      {"--bind", "ADDR", "IPv4 address to listen on (default 127.0.0.1)", Text(c.bind, "needs an IPv4 address")},
      {"--port", "N", "UDP port, 0 lets the system pick (default 5055)", settings::Whole(c.port, 0, 65535)},
      {"--config", "FILE", "JSON settings; flags override it", Text(c.configPath)},
      {"--app-id", "ID", "the game id clients must present (default sideways)", Text(c.appId, "needs a game id")},
      {"--role", "ROLE", "all (one process, the default), master or game: a piece of a cluster (docs/cluster.md)",
       Text(c.role, "needs all, master or game")},
      {"--nats", "URL", "the cluster's NATS server, nats://HOST:PORT", Text(c.nats, "needs nats://HOST:PORT")},
      {"--server-id", "ID", "a game server's name in the cluster (default ADDRESS:PORT)",
       Text(c.serverId, "needs a name")},
      {"--public-address", "ADDR", "the IPv4 address clients reach a game server at (default --bind)",
       Text(c.publicAddress, "needs an IPv4 address")},
  };
}

}  // namespace

std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
  // The views point into `args`, which stays alive for the whole call.
  const std::vector<std::string_view> views(args.begin(), args.end());
  const settings::FlagsRead read = settings::ReadFlags(Flags(out), views);
  out.help = read.help;
  return read.error;
}

std::string HelpText() {
  CommandLine unused;
  return settings::HelpText("sideways-relay", Flags(unused));
}

// `config` carries the defaults in and the result out. After an error it may already hold the
// file's values and some of the flags.
std::optional<std::string> BuildConfig(const CommandLine& commandLine, RelayConfig& config) {
  if (commandLine.configPath) {
    if (auto error = ApplyConfigFile(*commandLine.configPath, config)) return error;
  }
  // Tests for presence, not value: --port 0 still replaces a port from the file.
  if (commandLine.bind) config.bind = *commandLine.bind;
  if (commandLine.port) config.port = *commandLine.port;
  if (commandLine.appId) config.appId = *commandLine.appId;
  if (commandLine.role) {
    const std::optional<RelayRole> role = ParseRelayRole(*commandLine.role);
    if (!role) return "--role must be all, master or game, not '" + *commandLine.role + "'";
    config.role = *role;
  }
  if (commandLine.nats) config.nats = *commandLine.nats;
  if (commandLine.serverId) config.serverId = *commandLine.serverId;
  if (commandLine.publicAddress) config.publicAddress = *commandLine.publicAddress;
  // The flags bypassed the checks made on the file, so the merged result is checked as a whole.
  return ValidateConfig(config);
}

}  // namespace relay
