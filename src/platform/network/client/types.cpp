/*
 * Applies a change set key by key: None erases, other values insert or overwrite, unmentioned keys
 * stay.
 */
#include "platform/network/client/types.hpp"

namespace network {

void MergeProperties(PropertyTable& into, const PropertyTable& changes) {
  for (const auto& [key, value] : changes) {
    if (net::IsNone(value)) {
      into.erase(key);
    } else {
      into.insert_or_assign(key, value);
    }
  }
}

}  // namespace network
