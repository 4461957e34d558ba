#pragma once
// What running as one piece of a cluster changes in the relay. A relay without a role is the single
// process, master server and game server in one; server/cluster/ holds the master's role and the game
// server's (docs/cluster.md).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/network/protocol/messages.hpp"
#include "server/relay/client_session.hpp"
#include "server/relay/outcome.hpp"

namespace relay {

class ClusterRole {
 public:
  virtual ~ClusterRole() = default;

  // Once per relay pass, after the clients' messages: what the cluster said meanwhile.
  virtual void Service(int64_t nowMs) = 0;
  // Whether this process keeps the lobby (the master does; a game server has rooms only).
  virtual bool keepsLobby() const = 0;
  // A way into a room: create, join, rejoin, join-random or join-or-create. Empty lets the relay carry
  // it out as usual (a game server whose ticket lets the client in); an Outcome means the role
  // answered it: Ok when it sent the answer itself (the master's redirect), else the refusal to send.
  virtual std::optional<Outcome> Route(ClientSession& session, const net::Message& request) = 0;
  // A ticket presented to a game server: kept for the session's next way into a room, or refused.
  virtual Outcome AcceptTicket(ClientSession& session, const net::PresentTicket& ticket) = 0;
  // A room's list entry changed, or the room is gone.
  virtual void RoomChanged(const net::RoomListEntry& entry) = 0;
  virtual void RoomRemoved(const std::string& name) = 0;
  // The connection is gone: forget what the role kept for it.
  virtual void SessionEnded(net::PeerId peer) = 0;
  // The relay is shutting down with all its rooms: say so to the cluster.
  virtual void Shutdown() = 0;
};

}  // namespace relay
