/*
 * Counts, removes and prunes the registered targets; entries are shared with the snapshots that
 * Each walks, so erasing one here leaves a running dispatch intact while the removed flag keeps it
 * from calling that target.
 */
#include "platform/network/client/callback_targets.hpp"

#include <algorithm>

namespace network {

size_t CallbackTargets::size() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
    return !entry->removed && (!entry->watched || entry->life);
  }));
}

void CallbackTargets::RemoveIdentity(const void* identity) {
  std::erase_if(entries_, [identity](const std::shared_ptr<Entry>& entry) {
    if (entry->identity != identity) return false;
    entry->removed = true;  // a dispatch holding a snapshot skips it from now on
    return true;
  });
  Prune();
}

void CallbackTargets::Prune() {
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return entry->watched && !entry->life; });
}

}  // namespace network
