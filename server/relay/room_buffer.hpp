#pragma once
// A room's buffered remote calls and instantiated objects, in the order they happened, for replay to
// players who join later. Each actor may hold its share of the buffer, so that no member crowds out
// another; a buffered call replaces its sender's earlier call of the same method on the same view
// (a joiner hears the latest word of each), so repeating a call never grows the buffer.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/network/protocol/messages.hpp"

namespace relay {

class RoomBuffer {
 public:
  using Entry = std::variant<net::Instantiated, net::RemoteCall>;

  // `actorShare`: the most entries one actor's calls and objects may take.
  RoomBuffer(size_t capacity, size_t actorShare) : capacity_(capacity), actorShare_(actorShare) {}

  std::span<const Entry> entries() const { return entries_; }

  // Why `entry` cannot be kept (the room's buffer or its sender's share is full), or empty.
  std::string Refusal(const Entry& entry) const;
  // Keeps `entry` at the end, in place of the call it replaces. Callers ask Refusal first.
  void Add(Entry entry);

  // The object whose root view is `rootViewId`, or null.
  const net::Instantiated* FindObject(int32_t rootViewId) const;
  // Removes the object and the calls made on its views.
  void RemoveObject(int32_t rootViewId);
  // Removes everything `actor` sent, and calls on their objects. Returns the removed objects' roots.
  std::vector<int32_t> RemoveActor(int32_t actor);

 private:
  void RemoveCallsOn(std::span<const int32_t> viewIds);
  // The earlier call `entry` replaces, or end().
  std::vector<Entry>::const_iterator Replaced(const Entry& entry) const;

  size_t capacity_;
  size_t actorShare_;
  std::vector<Entry> entries_;
};

}  // namespace relay
