#pragma once
// The relay run as a cluster, every piece its own process on loopback: a NATS server, one master and
// some game servers sharing a secret file, for the tests and benchmarks. Everything is killed when
// this goes.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/nats_child.hpp"
#include "support/relay_child.hpp"
#include "support/temp_dir.hpp"

namespace test_support {

class RelayCluster {
 public:
  struct Options {
    int gameServers = 3;
    std::string appId = "sideways";
    // Short, so that a test sees a dead game server leave the list soon.
    uint32_t loadReportMs = 200;
    uint32_t gameServerTimeoutMs = 1500;
    uint32_t ticketLifetimeMs = 10000;
    uint32_t maxClients = 1024;
    uint32_t maxRooms = 256;
  };

  explicit RelayCluster(const Options& options);

  // Empty once every piece runs and the master knows every game server; otherwise what went wrong.
  const std::string& problem() const { return problem_; }
  uint16_t masterPort() const { return masterPort_; }
  uint16_t gamePort(size_t index) const { return gamePorts_.at(index); }
  size_t gameCount() const { return games_.size(); }
  RelayChild& master() { return *master_; }
  RelayChild& game(size_t index) { return *games_.at(index); }
  const std::string& secret() const { return secret_; }
  // The id the master knows a game server by.
  std::string gameServerId(size_t index) const { return "game-" + std::to_string(index); }

  // Kills a game server the hard way, as a crash would.
  void KillGame(size_t index);
  // Stops the master (SIGTERM) and starts a new one on the same port; empty when it is back.
  std::string RestartMaster();
  // Waits for the master to log `count` more "event=<event>" lines (reading only its output).
  bool WaitForMasterEvents(std::string_view event, int count, std::chrono::milliseconds timeout);
  // Keeps the pieces' pipes empty, so that a chatty one never blocks on them.
  void DiscardOutput();

 private:
  std::string WriteConfig(const std::string& name, const std::string& role, const std::string& extra);
  bool StartMaster(uint16_t port);

  Options options_;
  std::string problem_;
  TempDir folder_{"sideways-cluster"};
  std::string secret_;
  NatsChild nats_;
  std::unique_ptr<RelayChild> master_;
  uint16_t masterPort_ = 0;
  std::vector<std::unique_ptr<RelayChild>> games_;
  std::vector<uint16_t> gamePorts_;
};

}  // namespace test_support
