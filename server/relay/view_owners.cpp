/*
 * Stores only the views whose owner differs from their creator; for the rest the owner is worked
 * out from the view id. Set and ForgetActor both keep to that, so the map stays small and Moved
 * lists real moves only.
 */
#include "server/relay/view_owners.hpp"

#include "platform/network/protocol/view_ids.hpp"

namespace relay {

int32_t ViewOwners::OwnerOf(int32_t viewId) const {
  const auto it = moved_.find(viewId);
  return it != moved_.end() ? it->second : net::ViewIdCreator(viewId);
}

bool ViewOwners::Set(int32_t viewId, int32_t owner) {
  if (owner == net::ViewIdCreator(viewId)) {
    // Giving a view back to its creator frees an entry, so it succeeds even at capacity.
    moved_.erase(viewId);
    return true;
  }
  // A view already moved can change hands again when the map is full, as it needs no new entry.
  if (!moved_.contains(viewId) && moved_.size() >= capacity_) return false;
  moved_[viewId] = owner;
  return true;
}

std::vector<net::ViewOwner> ViewOwners::ForgetActor(int32_t actor) {
  std::vector<net::ViewOwner> returned;
  for (auto it = moved_.begin(); it != moved_.end();) {
    const int32_t creator = net::ViewIdCreator(it->first);
    if (creator == actor) {
      // erase returns the next iterator; advancing the erased one would be invalid.
      it = moved_.erase(it);
    } else if (it->second == actor) {
      returned.push_back({it->first, creator});
      it = moved_.erase(it);
    } else {
      ++it;
    }
  }
  return returned;
}

void ViewOwners::Forget(const std::vector<int32_t>& viewIds) {
  for (const int32_t viewId : viewIds) moved_.erase(viewId);
}

std::vector<net::ViewOwner> ViewOwners::Moved() const {
  std::vector<net::ViewOwner> moved;
  moved.reserve(moved_.size());
  for (const auto& [viewId, owner] : moved_) moved.push_back({viewId, owner});
  return moved;
}

}  // namespace relay
