#pragma once
// The master server of a cluster: the relay's handshake and lobby as in the single process, with the
// room list kept from what the game servers report through NATS (RoomDirectory), and every way into
// a room answered with a redirect: the game server's address and a ticket for it. A new room goes to
// the least loaded game server; join, join-random and join-or-create find rooms on any of them.
#include <memory>
#include <string>

#include "server/cluster/nats_link.hpp"
#include "server/cluster/room_directory.hpp"
#include "server/relay/cluster_role.hpp"
#include "server/relay/relay.hpp"

namespace cluster {

class MasterRole final : public relay::ClusterRole {
 public:
  // `relay` is the master's own relay, `link` its connection to the cluster's NATS server.
  MasterRole(const relay::RelayConfig& config, std::string secret, std::unique_ptr<NatsLink> link,
             relay::Relay& relay, relay::RelayLog& log);

  void Service(int64_t nowMs) override;
  bool keepsLobby() const override { return true; }
  std::optional<relay::Outcome> Route(relay::ClientSession& session, const net::Message& request) override;
  relay::Outcome AcceptTicket(relay::ClientSession& session, const net::PresentTicket& ticket) override;
  void RoomChanged(const net::RoomListEntry&) override {}
  void RoomRemoved(const std::string&) override {}
  void SessionEnded(net::PeerId) override {}
  void Shutdown() override {}

  const RoomDirectory& directory() const { return directory_; }

 private:
  relay::Outcome Create(relay::ClientSession& session, std::string name);
  relay::Outcome Join(relay::ClientSession& session, const std::string& name);
  relay::Outcome Redirect(relay::ClientSession& session, const KnownServer& server, const std::string& room,
                          bool create);
  void OnLoad(const GameServerLoad& load);
  void Publish(std::string_view subject, const std::vector<uint8_t>& payload);
  void UpdateLobby();
  std::string UniqueRoomName() const;

  relay::RelayConfig config_;
  std::string secret_;
  std::unique_ptr<NatsLink> link_;
  relay::Relay& relay_;
  relay::RelayLog& log_;
  RoomDirectory directory_;
  // Tells a master's run from the one before it, in the ids it gives players and the names it gives rooms.
  uint64_t incarnation_;
  mutable uint64_t roomNamesIssued_ = 0;
  int64_t nowMs_ = 0;
  std::vector<net::RoomListEntry> changed_;
};

}  // namespace cluster
