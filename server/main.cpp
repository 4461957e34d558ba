// sideways-relay: the game's relay service. Runs until SIGINT or SIGTERM, then says goodbye to every
// client and exits 0.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/network/protocol/enet_transport.hpp"
#include "server/relay/command_line.hpp"
#include "server/relay/relay.hpp"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  relay::CommandLine commandLine;
  if (auto error = relay::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), commandLine)) {
    std::fprintf(stderr, "sideways-relay: %s\nTry 'sideways-relay --help'.\n", error->c_str());
    return 2;
  }
  if (commandLine.help) {
    std::fputs(relay::HelpText().c_str(), stdout);
    return 0;
  }
  relay::RelayConfig config;
  if (auto error = relay::BuildConfig(commandLine, config)) {
    std::fprintf(stderr, "sideways-relay: %s\n", error->c_str());
    return 2;
  }

  relay::RelayLog log;
  std::string error;
  auto transport = net::CreateEnetServer({config.bind, config.port}, relay::TransportSlotsFor(config), error);
  if (!transport) {
    log.Event("start_failed").Field("detail", error);
    return 1;
  }
  // Before announcing the port, so a supervisor that signals as soon as it sees it is heard.
  InstallStopHandlers();
  relay::Relay relay(config, std::move(transport), log);
  log.Event("listening").Field("bind", config.bind).Field("port", uint32_t{relay.port()}).Field("app_id", config.appId);
  while (stopRequested == 0) relay.Service(50);
  relay.Shutdown(1000);
  log.Event("stopped");
  return 0;
}
