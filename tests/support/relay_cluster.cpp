/*
 * Brings up a whole cluster in its constructor: the NATS server, then the master, then the game
 * servers one by one, each relay started from a JSON file in the temporary folder that points at
 * the same NATS url and secret file. The first failure is put in problem_ and stops the start, so
 * later pieces may not exist; callers check problem() before using master() or game(). Afterwards
 * the master's log lines are what tells a test how the cluster is doing.
 */
#include "support/relay_cluster.hpp"

#include <signal.h>

#include <fstream>
#include <random>

namespace test_support {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);

std::string RandomSecret() {
  std::random_device device;
  std::string secret;
  for (int i = 0; i < 32; ++i) secret += "0123456789abcdef"[device() % 16];
  return secret;
}

}  // namespace

RelayCluster::RelayCluster(const Options& options) : options_(options), secret_(RandomSecret()) {
  if (!nats_.problem().empty()) {
    problem_ = nats_.problem();
    return;
  }
  // The temporary stream closes at the end of this statement, so the secret is written out before
  // any relay starts and is pointed at it.
  std::ofstream(folder_.File("secret")) << secret_ << "\n";
  if (!StartMaster(0)) return;
  for (int i = 0; i < options_.gameServers; ++i) {
    const std::string id = gameServerId(static_cast<size_t>(i));
    const std::string config = WriteConfig(id, "game", ",\"serverId\":\"" + id + "\"");
    auto game = std::make_unique<RelayChild>(0, std::vector<std::string>{"--config", config}, kStartTimeout);
    if (!game->port()) {
      problem_ = "game server " + id + " did not start:\n" + game->Report();
      return;
    }
    // Both lists grow together, so one index gives a game server and its port.
    gamePorts_.push_back(*game->port());
    games_.push_back(std::move(game));
  }
  // Lines logged while the later game servers were starting still count, because the master's
  // output is kept until it is searched.
  if (!WaitForMasterEvents("game_server_joined", options_.gameServers, kStartTimeout)) {
    problem_ = "the master did not hear from every game server:\n" + master_->Report();
  }
}

// `extra` goes in just before the closing brace, so it must be empty or begin with a comma. The
// values are written unescaped, so names and paths must hold no quotes or backslashes.
std::string RelayCluster::WriteConfig(const std::string& name, const std::string& role, const std::string& extra) {
  const std::string path = folder_.File(name + ".json");
  std::ofstream(path) << "{\"role\":\"" << role << "\",\"nats\":\"" << nats_.url() << "\",\"appId\":\""
                      << options_.appId << "\",\"clusterSecretFile\":\"" << folder_.File("secret")
                      << "\",\"loadReportMs\":" << options_.loadReportMs
                      << ",\"gameServerTimeoutMs\":" << options_.gameServerTimeoutMs
                      << ",\"ticketLifetimeMs\":" << options_.ticketLifetimeMs << ",\"maxClients\":" << options_.maxClients
                      << ",\"maxRooms\":" << options_.maxRooms << ",\"maxLobbyMembers\":" << options_.maxClients
                      << ",\"maxRoomsPerAddress\":" << options_.maxRooms
                      // Every test client comes from 127.0.0.1, many at once.
                      << ",\"maxUngreetedPerAddress\":" << options_.maxClients << extra << "}";
  return path;
}

bool RelayCluster::StartMaster(uint16_t port) {
  const std::string config = WriteConfig("master", "master", "");
  // The new relay is built before the assignment destroys the old one, so a master that held the
  // same port must have ended already, as RestartMaster sees to.
  master_ = std::make_unique<RelayChild>(port, std::vector<std::string>{"--config", config}, kStartTimeout);
  if (!master_->port()) {
    problem_ = "the master did not start:\n" + master_->Report();
    return false;
  }
  masterPort_ = *master_->port();
  return true;
}

// The dead server keeps its place in the list, so the other indexes do not shift.
void RelayCluster::KillGame(size_t index) { games_.at(index)->Signal(SIGKILL); }

std::string RelayCluster::RestartMaster() {
  master_->Signal(SIGTERM);
  // Any exit status will do; only a master still running at the deadline, which Finish then kills,
  // is a failure.
  if (!master_->Finish(kStartTimeout)) return "the master did not stop on SIGTERM:\n" + master_->Report();
  // Asking for the old port keeps masterPort() true for clients that already hold it. The new
  // master starts with no lines kept, so later waits see only its own events.
  if (!StartMaster(masterPort_)) return problem_;
  return {};
}

bool RelayCluster::WaitForMasterEvents(std::string_view event, int count, std::chrono::milliseconds timeout) {
  const std::string fragment = "event=" + std::string(event);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (int seen = 0; seen < count; ++seen) {
    // All the events share one deadline: with 10 s for three, a first one that takes 4 s leaves 6
    // s for the other two. Each wait moves past the line it found, so no line is counted twice.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !master_->WaitForLine(fragment, left)) return false;
  }
  return true;
}

void RelayCluster::DiscardOutput() {
  // Lines dropped here can no longer satisfy WaitForMasterEvents, so wait for the expected events
  // first. The null checks cover a cluster whose start stopped early.
  if (master_) master_->DiscardOutput();
  for (auto& game : games_) game->DiscardOutput();
  if (nats_.process() != nullptr) nats_.process()->DiscardOutput();
}

}  // namespace test_support
