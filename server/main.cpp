// sideways-relay: the game's relay service. Runs until SIGINT or SIGTERM, then says goodbye to every
// client and exits 0. One process is the whole relay (--role all); a cluster is a master and game
// servers that meet on a NATS server (--role master|game, docs/cluster.md).
#include <csignal>
#include <memory>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/network/protocol/enet_transport.hpp"
#include "server/cluster/cluster_secret.hpp"
#include "server/cluster/game_role.hpp"
#include "server/cluster/master_role.hpp"
#include "server/cluster/nats_link.hpp"
#include "server/relay/command_line.hpp"
#include "server/relay/relay.hpp"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// A cluster's piece waits less for its clients in each pass, so that what the cluster says is heard
// soon after it arrives.
constexpr uint32_t kClusterServiceWaitMs = 5;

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
  // A piece of a cluster checks what it needs before it opens its port.
  std::optional<std::string> secret;
  std::unique_ptr<cluster::NatsLink> link;
  if (config.role != relay::RelayRole::All) {
    secret = cluster::ReadClusterSecret(config, error);
    const std::string name = "sideways-relay " + std::string(RelayRoleName(config.role));
    if (secret) link = cluster::NatsLink::Connect(config.nats, name, error);
    if (!link) {
      log.Event("start_failed").Field("role", RelayRoleName(config.role)).Field("detail", error);
      return 1;
    }
  }
  auto transport = net::CreateEnetServer({config.bind, config.port}, relay::TransportSlotsFor(config), error);
  if (!transport) {
    log.Event("start_failed").Field("detail", error);
    return 1;
  }
  // Before announcing the port, so a supervisor that signals as soon as it sees it is heard.
  InstallStopHandlers();
  relay::Relay relay(config, std::move(transport), log);
  std::unique_ptr<relay::ClusterRole> role;
  if (config.role == relay::RelayRole::Master) {
    role = std::make_unique<cluster::MasterRole>(config, std::move(*secret), std::move(link), relay, log);
  } else if (config.role == relay::RelayRole::Game) {
    role = std::make_unique<cluster::GameRole>(config, std::move(*secret), std::move(link), relay, log);
  }
  if (role) relay.JoinCluster(*role);
  log.Event("listening").Field("bind", config.bind).Field("port", uint32_t{relay.port()}).Field("app_id", config.appId);
  if (role) {
    log.Event("cluster_joined").Field("role", RelayRoleName(config.role)).Field("nats", cluster::MaskedNatsUrl(config.nats));
  }
  const uint32_t waitMs = role ? kClusterServiceWaitMs : 50;
  while (stopRequested == 0) relay.Service(waitMs);
  relay.Shutdown(1000);
  log.Event("stopped");
  return 0;
}
