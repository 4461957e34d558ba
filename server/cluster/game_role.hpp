#pragma once
// A game server of a cluster: the relay's rooms as in the single process, entered only with a ticket
// from the master (or, for a player taking back their slot, the room's rejoin token). It reports its
// load and its rooms' list entries through NATS, so the master's lobby lists them and places new rooms
// by load, and answers the master's call for all its rooms when the master (re)starts.
#include <memory>
#include <string>
#include <unordered_map>

#include "server/cluster/cluster_messages.hpp"
#include "server/cluster/nats_link.hpp"
#include "server/cluster/ticket.hpp"
#include "server/relay/cluster_role.hpp"
#include "server/relay/relay.hpp"

namespace cluster {

// Share of one core this process used between two readings, in percent.
class CpuMeter {
 public:
  float Read(int64_t nowMs);

 private:
  int64_t lastWallMs_ = 0;
  int64_t lastCpuUs_ = 0;
};

class GameRole final : public relay::ClusterRole {
 public:
  // `serverId` and `address` are what the master is told; `relay` is this server's own relay.
  GameRole(const relay::RelayConfig& config, std::string secret, std::unique_ptr<NatsLink> link, relay::Relay& relay,
           relay::RelayLog& log);

  void Service(int64_t nowMs) override;
  bool keepsLobby() const override { return false; }
  std::optional<relay::Outcome> Route(relay::ClientSession& session, const net::Message& request) override;
  relay::Outcome AcceptTicket(relay::ClientSession& session, const net::PresentTicket& ticket) override;
  void RoomChanged(const net::RoomListEntry& entry) override;
  void RoomRemoved(const std::string& name) override;
  void SessionEnded(net::PeerId peer) override { admitted_.erase(peer); }
  // Its rooms leave the master's list at once rather than after the time-out.
  void Shutdown() override;

  const std::string& serverId() const { return load_.serverId; }

 private:
  relay::Outcome Admit(relay::ClientSession& session, const std::string& room, bool create);
  void ReportLoad(int64_t nowMs);
  void PublishRooms(std::vector<net::RoomListEntry> entries, bool replace);

  std::string secret_;
  std::unique_ptr<NatsLink> link_;
  relay::Relay& relay_;
  relay::RelayLog& log_;
  uint32_t loadReportMs_;
  GameServerLoad load_;
  CpuMeter cpu_;
  int64_t nextReportMs_ = 0;
  // The accepted ticket of each connection, until it enters the room.
  std::unordered_map<net::PeerId, TicketClaims> admitted_;
  UsedNonces nonces_;
  // Every room's current list entry, and those changed since the last report.
  std::map<std::string, net::RoomListEntry> rooms_;
  std::map<std::string, net::RoomListEntry> changed_;
};

}  // namespace cluster
