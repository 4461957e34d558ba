#pragma once
// The default lobby: who is in it, the list of visible rooms they see, and the changes they have not
// been sent yet. Changes are gathered and sent once per relay pass, not once per change.
#include <map>
#include <string>
#include <vector>

#include "platform/network/protocol/messages.hpp"
#include "platform/network/protocol/transport.hpp"
#include "server/relay/outbox.hpp"
#include "server/relay/outcome.hpp"

namespace relay {

class Lobby {
 public:
  Lobby(size_t capacity, Outbox& outbox) : capacity_(capacity), outbox_(outbox) {}

  bool Contains(net::PeerId peer) const;
  // Sends the whole list (joining again just resends it).
  Outcome Join(net::PeerId peer);
  void Leave(net::PeerId peer);

  // A room's current entry. An invisible or removed room leaves the list.
  void Changed(net::RoomListEntry entry);
  void Removed(const std::string& roomName);
  // Sends the gathered changes to every member.
  void Flush();

 private:
  void SendPages(std::vector<net::RoomListEntry> entries, bool replace, std::span<const net::PeerId> to);

  size_t capacity_;
  Outbox& outbox_;
  std::vector<net::PeerId> members_;
  std::map<std::string, net::RoomListEntry> listed_;
  std::map<std::string, net::RoomListEntry> pending_;
};

}  // namespace relay
