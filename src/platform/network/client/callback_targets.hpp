#pragma once
// The registered callback targets of one client. Adding and removing are safe while callbacks are
// being dispatched: a target added during a dispatch first hears the next callback, and one removed
// is not called again, not even later in the same dispatch. A component target that is destroyed
// without removing itself is skipped.
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/network/client/callbacks.hpp"

namespace network {

class CallbackTargets {
 public:
  // Registers `target` for every callback interface it implements; a second Add does nothing.
  template <class T> void Add(T& target) {
    static_assert(std::is_polymorphic_v<T>, "a callback target implements at least one callback interface");
    Prune();
    const void* identity = dynamic_cast<const void*>(&target);
    for (const auto& entry : entries_) {
      if (entry->identity == identity) return;
    }
    auto entry = std::make_shared<Entry>();
    entry->identity = identity;
    entry->interfaces = {dynamic_cast<ConnectionCallbacks*>(&target), dynamic_cast<LobbyCallbacks*>(&target),
                         dynamic_cast<MatchmakingCallbacks*>(&target),
                         dynamic_cast<InRoomCallbacks*>(&target), dynamic_cast<OwnershipCallbacks*>(&target)};
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      entry->life = engine::Handle<engine::Component>(&target);
      entry->watched = true;
    }
    entries_.push_back(std::move(entry));
  }

  template <class T> void Remove(T& target) { RemoveIdentity(dynamic_cast<const void*>(&target)); }

  // Calls `call(I&)` on every live target implementing I, in registration order.
  template <class I, class F> void Each(F&& call) const {
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (entry->removed || (entry->watched && !entry->life)) continue;
      if (I* target = std::get<I*>(entry->interfaces)) call(*target);
    }
  }

  size_t size() const;

 private:
  struct Entry {
    const void* identity = nullptr;
    std::tuple<ConnectionCallbacks*, LobbyCallbacks*, MatchmakingCallbacks*, InRoomCallbacks*,
               OwnershipCallbacks*>
        interfaces;
    engine::Handle<engine::Component> life;
    bool watched = false;
    bool removed = false;
  };

  void RemoveIdentity(const void* identity);
  // Forgets destroyed components.
  void Prune();

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace network
