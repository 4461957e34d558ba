#pragma once
// A room's buffered remote calls and instantiated objects, in the order they happened, for replay to
// players who join later.
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "platform/network/protocol/messages.hpp"

namespace relay {

class RoomBuffer {
 public:
  using Entry = std::variant<net::Instantiated, net::RemoteCall>;

  explicit RoomBuffer(size_t capacity) : capacity_(capacity) {}

  bool full() const { return entries_.size() >= capacity_; }
  std::span<const Entry> entries() const { return entries_; }

  // Callers check full() first.
  void Add(Entry entry) { entries_.push_back(std::move(entry)); }

  // The object whose root view is `rootViewId`, or null.
  const net::Instantiated* FindObject(int32_t rootViewId) const;
  // Removes the object and the calls made on its views.
  void RemoveObject(int32_t rootViewId);
  // Removes everything `actor` sent, and calls on their objects. Returns the removed objects' roots.
  std::vector<int32_t> RemoveActor(int32_t actor);

 private:
  void RemoveCallsOn(std::span<const int32_t> viewIds);

  size_t capacity_;
  std::vector<Entry> entries_;
};

}  // namespace relay
