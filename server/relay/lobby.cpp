/*
 * Keeps two maps keyed by room name: the full list for a newcomer and the changes since the last
 * flush. Changed updates both, Flush sends the second to the members and empties it, and Join
 * sends the first to one peer. Both sends go through SendPages, which splits long lists.
 */
#include "server/relay/lobby.hpp"

#include <algorithm>

#include "platform/network/protocol/codec.hpp"

namespace relay {

bool Lobby::Contains(net::PeerId peer) const {
  return std::find(members_.begin(), members_.end(), peer) != members_.end();
}

Outcome Lobby::Join(net::PeerId peer) {
  if (!Contains(peer)) {
    if (members_.size() >= capacity_) return Refuse(net::ErrorCode::LobbyFull, "the lobby is full");
    members_.push_back(peer);
  }
  std::vector<net::RoomListEntry> all;
  all.reserve(listed_.size());
  for (const auto& [name, entry] : listed_) all.push_back(entry);
  SendPages(std::move(all), true, std::span(&peer, 1));
  return {};
}

void Lobby::Leave(net::PeerId peer) { std::erase(members_, peer); }

// Several changes to one room before a flush collapse into the last one. A hidden room that was
// never listed causes no update, since erase finds nothing.
void Lobby::Changed(net::RoomListEntry entry) {
  if (entry.visible && !entry.removed) {
    listed_.insert_or_assign(entry.name, entry);
    pending_.insert_or_assign(entry.name, std::move(entry));
  } else if (listed_.erase(entry.name) > 0) {
    entry.removed = true;
    pending_.insert_or_assign(entry.name, std::move(entry));
  }
}

void Lobby::Removed(const std::string& roomName) {
  net::RoomListEntry entry;
  entry.name = roomName;
  entry.removed = true;
  Changed(std::move(entry));
}

void Lobby::Flush() {
  if (pending_.empty()) return;
  std::vector<net::RoomListEntry> changes;
  changes.reserve(pending_.size());
  for (auto& [name, entry] : pending_) changes.push_back(std::move(entry));
  pending_.clear();
  SendPages(std::move(changes), false, members_);
}

void Lobby::SendPages(std::vector<net::RoomListEntry> entries, bool replace, std::span<const net::PeerId> to) {
  if (to.empty()) return;
  // Room list pages stay under the relay's message limit; the margin covers the page's own header.
  constexpr size_t kPageBudget = net::kMaxRelayMessageBytes - 64;
  net::RoomListUpdate page{replace, {}};
  size_t pageBytes = 0;
  for (net::RoomListEntry& entry : entries) {
    const size_t entryBytes = net::EncodedSize(entry);
    // A page is closed before the entry that would overflow it, so one entry above the budget
    // still travels, alone on its page.
    if (!page.rooms.empty() && (pageBytes + entryBytes > kPageBudget || page.rooms.size() == net::kMaxListLength)) {
      outbox_.Send(to, page);
      // Only the first page may replace the client's list; later ones add to it.
      page = {false, {}};
      pageBytes = 0;
    }
    page.rooms.push_back(std::move(entry));
    pageBytes += entryBytes;
  }
  // Also sends an empty page, so joining with no rooms listed still gets an answer.
  outbox_.Send(to, page);
}

}  // namespace relay
