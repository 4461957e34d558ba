#pragma once
// Who owns each network view. A view belongs to the actor whose id range holds it (scene views to
// nobody) until ownership moves; only moved views are stored.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/network/protocol/messages.hpp"

namespace relay {

class ViewOwners {
 public:
  explicit ViewOwners(size_t capacity) : capacity_(capacity) {}

  int32_t OwnerOf(int32_t viewId) const;
  // False if the view would be one moved view too many.
  bool Set(int32_t viewId, int32_t owner);
  // Views `actor` took over go back to their creators, which are returned; views in the actor's own
  // range are forgotten.
  std::vector<net::ViewOwner> ForgetActor(int32_t actor);
  void Forget(const std::vector<int32_t>& viewIds);
  std::vector<net::ViewOwner> Moved() const;

 private:
  size_t capacity_;
  std::map<int32_t, int32_t> moved_;
};

}  // namespace relay
