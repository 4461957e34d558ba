/*
 * Maps ids to weak view handles, clearing dead entries when a lookup or removal meets them.
 */
#include "platform/network/client/view_registry.hpp"

#include <vector>

#include "platform/network/client/network_view.hpp"

namespace network {

void ViewRegistry::Add(int32_t viewId, NetworkView& view) { views_[viewId] = &view; }

void ViewRegistry::Remove(int32_t viewId, const NetworkView& view) {
  const auto it = views_.find(viewId);
  if (it != views_.end() && (it->second.get() == &view || !it->second)) views_.erase(it);
}

NetworkView* ViewRegistry::Find(int32_t viewId) const {
  const auto it = views_.find(viewId);
  if (it == views_.end()) return nullptr;
  NetworkView* view = it->second.get();
  if (view == nullptr) views_.erase(it);
  return view;
}

void ViewRegistry::ForEach(const std::function<void(NetworkView&)>& visit) const {
  // Visits run over a copy, so changing the map cannot break the loop. A view destroyed by an
  // earlier visit is skipped; one added meanwhile waits for the next call.
  std::vector<engine::Handle<NetworkView>> snapshot;
  snapshot.reserve(views_.size());
  for (const auto& [id, view] : views_) snapshot.push_back(view);
  for (const auto& view : snapshot) {
    if (NetworkView* live = view.get()) visit(*live);
  }
}

}  // namespace network
