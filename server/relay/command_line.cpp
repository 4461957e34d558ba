#include "server/relay/command_line.hpp"

#include <charconv>

namespace relay {

std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      out.help = true;
      continue;
    }
    if (flag != "--bind" && flag != "--port" && flag != "--config" && flag != "--app-id") {
      return "unknown argument '" + flag + "'";
    }
    if (i + 1 >= args.size()) return flag + " needs a value";
    const std::string& value = args[++i];
    if (flag == "--bind") {
      out.bind = value;
    } else if (flag == "--config") {
      out.configPath = value;
    } else if (flag == "--app-id") {
      out.appId = value;
    } else {
      uint16_t port = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (error != std::errc{} || end != value.data() + value.size()) {
        return "--port must be a number from 0 to 65535, not '" + value + "'";
      }
      out.port = port;
    }
  }
  return std::nullopt;
}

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
