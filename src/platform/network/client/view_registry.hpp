#pragma once
// One client's network views by id. Entries are weak: a destroyed view reads as absent.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/engine/handle.hpp"

namespace network {

class NetworkView;

class ViewRegistry {
 public:
  // Replaces whatever held the id before.
  void Add(int32_t viewId, NetworkView& view);
  // Only if the id still names this view: a newer view with the same id stays.
  void Remove(int32_t viewId, const NetworkView& view);
  NetworkView* Find(int32_t viewId) const;
  // Live views in id order. `visit` may add or remove views.
  void ForEach(const std::function<void(NetworkView&)>& visit) const;

 private:
  mutable std::map<int32_t, engine::Handle<NetworkView>> views_;
};

}  // namespace network
