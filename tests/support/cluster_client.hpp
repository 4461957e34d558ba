#pragma once
// A raw test client of a relay cluster: the protocol's ClientConnection over ENet, following the
// master's redirects by hand (connect to the game server, present the ticket, ask again), so that a
// test sees every message on the way. The cluster's tests and its benchmark drive these.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/network/protocol/client_connection.hpp"

namespace test_support {

class ClusterClient {
 public:
  ClusterClient(std::string nickname, std::string appId, uint16_t masterPort);

  // Services the connection once and returns what arrived (kept in `events` too unless keepEvents is
  // off); follows a redirect as it arrives.
  std::vector<net::ClientEvent> Poll();
  // A way into a room, asked of the master (CreateRoom, JoinRoom, JoinRandomRoom, JoinOrCreateRoom).
  void Ask(const net::Message& request);
  // Streams the player's first view once.
  void Stream(net::ValueList values = {1.0f});

  template <class E> size_t Count() const {
    size_t count = 0;
    for (const net::ClientEvent& event : events) count += std::holds_alternative<E>(event);
    return count;
  }
  template <class E> const E* Last() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (const E* e = std::get_if<E>(&*it)) return e;
    }
    return nullptr;
  }
  bool welcomed() const { return Count<net::Welcome>() > 0; }
  bool inRoom() const { return connection_.inRoom(); }
  const std::string& roomName() const { return connection_.roomName(); }
  // The game server's port once redirected; 0 before.
  uint16_t gamePort() const { return redirect_ ? redirect_->port : 0; }
  const std::optional<net::GoToGameServer>& redirect() const { return redirect_; }
  net::ClientConnection& connection() { return connection_; }

  std::vector<net::ClientEvent> events;
  bool keepEvents = true;

 private:
  void FollowRedirect(const net::GoToGameServer& redirect);
  void AskAgainAtGameServer();

  std::string nickname_;
  std::string appId_;
  std::string error_;
  net::ClientConnection connection_;
  std::optional<net::Message> asked_;
  std::optional<net::GoToGameServer> redirect_;
  bool atGameServer_ = false;
};

}  // namespace test_support
