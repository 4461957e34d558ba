#pragma once
// The relay service: master server (lobby, room directory, matchmaking) and game server (rooms) in
// one process. Single-threaded: whoever owns it calls Service in a loop.
//
// Every connection must open with a Hello of this protocol version and app id. A client that breaks
// the rules (oversized, malformed, unexpected or too many messages) is sent a Goodbye naming why and
// disconnected; nobody else notices beyond the usual PlayerLeft.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/network/protocol/messages.hpp"
#include "platform/network/protocol/transport.hpp"
#include "server/relay/client_session.hpp"
#include "server/relay/clock.hpp"
#include "server/relay/cluster_role.hpp"
#include "server/relay/config.hpp"
#include "server/relay/lobby.hpp"
#include "server/relay/outbox.hpp"
#include "server/relay/relay_log.hpp"
#include "server/relay/room.hpp"

namespace relay {

// The transport needs a few slots beyond maxClients, so that a client arriving at a full relay can be
// told so instead of never hearing back.
constexpr size_t TransportSlotsFor(const RelayConfig& config) { return config.maxClients + 16; }

class Relay {
 public:
  Relay(RelayConfig config, std::unique_ptr<net::TransportHost> transport, RelayLog& log,
        Clock clock = SteadyMilliseconds);

  // Handles what has arrived, waiting up to waitMs for the first event, then expires what is due and
  // sends everything queued.
  void Service(uint32_t waitMs);
  // Tells every client goodbye and waits up to graceMs for them to go.
  void Shutdown(uint32_t graceMs);

  // Makes this relay one piece of a cluster; the role must outlive it. Without one it is the single
  // process.
  void JoinCluster(ClusterRole& role) { cluster_ = &role; }
  Lobby& lobby() { return lobby_; }
  Outbox& outbox() { return outbox_; }

  uint16_t port() const { return transport_->port(); }
  size_t clientCount() const { return sessions_.size(); }
  size_t roomCount() const { return rooms_.size(); }

 private:
  void OnConnected(const net::TransportEvent& event);
  void TurnAway(const net::TransportEvent& event, std::string_view reason, net::DisconnectReason cause,
                std::string detail);
  void OnDisconnected(net::PeerId peer);
  void OnReceived(net::TransportEvent& event);
  void OnTooLarge(net::PeerId peer, size_t bytes);
  void OnHello(ClientSession& session, std::span<const uint8_t> bytes);
  void Dispatch(ClientSession& session, net::Message& message);

  void OnRequest(ClientSession& session, net::JoinLobby& request);
  void OnRequest(ClientSession& session, net::LeaveLobby& request);
  void OnRequest(ClientSession& session, net::CreateRoom& request);
  void OnRequest(ClientSession& session, net::JoinRoom& request);
  void OnRequest(ClientSession& session, net::RejoinRoom& request);
  void OnRequest(ClientSession& session, net::JoinRandomRoom& request);
  void OnRequest(ClientSession& session, net::JoinOrCreateRoom& request);
  void OnRequest(ClientSession& session, net::LeaveRoom& request);
  void OnRequest(ClientSession& session, net::PresentTicket& request);
  // A cluster role's answer to a way into a room; true when it answered (the relay does nothing more).
  template <class M> bool RoutedByCluster(ClientSession& session, const M& request);
  template <class M> void OnRoomRequest(ClientSession& session, M& request);

  Outcome CreateAndEnter(ClientSession& session, std::string name, net::RoomOptions options);
  void Enter(ClientSession& session, Room& room, bool created);
  void LeaveRoom(ClientSession& session, bool stayInactive);
  // Publishes the room's list entry if it changed and removes the room once it has expired.
  void AfterRoomChange(Room& room);
  void Fail(const ClientSession& session, net::MessageType request, const Outcome& outcome);
  // A refused request: OperationFailed, or for a remote call CallRefused naming the call.
  template <class M> void Fail(const ClientSession& session, const M& request, const Outcome& outcome);
  // Says why, disconnects and forgets the client. `session` is gone afterwards.
  void Drop(ClientSession& session, net::DisconnectReason reason, const std::string& detail);
  void Housekeeping();
  std::string UniqueRoomName();

  struct Draining {
    net::PeerId peer;
    int64_t deadlineMs;
  };

  RelayConfig config_;
  RelayLog& log_;
  ClusterRole* cluster_ = nullptr;
  Clock clock_;
  std::unique_ptr<net::TransportHost> transport_;
  Outbox outbox_;
  Lobby lobby_;
  std::unordered_map<net::PeerId, ClientSession> sessions_;
  std::map<std::string, std::unique_ptr<Room>> rooms_;
  // Dropped clients get a moment to receive their Goodbye before they are cut off.
  std::vector<Draining> draining_;
  uint64_t roomNamesIssued_ = 0;
  int64_t nowMs_ = 0;
  int64_t lastHousekeepingMs_ = 0;
  net::TransportEvent event_;
};

}  // namespace relay
