/*
 * Keeps one vector of entries in the order they were added and scans it for each lookup, so there
 * is no index to keep in step. Refusal and Add both rely on Replaced, so they agree on whether a
 * call takes an earlier one's place; Refusal changes nothing, and Add tests no limit itself.
 * Taking out an object or an actor also sweeps away calls on the views concerned, whoever sent
 * them.
 */
#include "server/relay/room_buffer.hpp"

#include <algorithm>

namespace relay {
namespace {

// Whose entry it is: the sender of a call, the owner of an object.
int32_t ActorOf(const RoomBuffer::Entry& entry) {
  // The lambda is instantiated once for each alternative, and the constexpr branch keeps each
  // instantiation to its own type's field. A third kind of entry would fall into the sender
  // branch.
  return std::visit(
      [](const auto& message) {
        if constexpr (std::is_same_v<std::decay_t<decltype(message)>, net::Instantiated>) {
          return message.owner;
        } else {
          return message.sender;
        }
      },
      entry);
}

}  // namespace

std::vector<RoomBuffer::Entry>::const_iterator RoomBuffer::Replaced(const Entry& entry) const {
  const auto* call = std::get_if<net::RemoteCall>(&entry);
  // Objects replace nothing: end() makes Refusal count them as new and Add simply append them.
  if (call == nullptr) return entries_.end();
  return std::find_if(entries_.begin(), entries_.end(), [call](const Entry& kept) {
    const auto* earlier = std::get_if<net::RemoteCall>(&kept);
    return earlier != nullptr && earlier->sender == call->sender && earlier->viewId == call->viewId &&
           earlier->method == call->method;
  });
}

std::string RoomBuffer::Refusal(const Entry& entry) const {
  // A replacement leaves the number of entries as it was, so it passes even when the share or the
  // buffer is full.
  if (Replaced(entry) != entries_.end()) return {};
  const int32_t actor = ActorOf(entry);
  const auto held = std::count_if(entries_.begin(), entries_.end(),
                                  [actor](const Entry& kept) { return ActorOf(kept) == actor; });
  // With a share of 3, an actor holding 2 goes on to the capacity test and one holding 3 is
  // refused.
  if (static_cast<size_t>(held) >= actorShare_) {
    return "actor " + std::to_string(actor) + " holds its share of " + std::to_string(actorShare_) +
           " of the room's buffered calls and objects";
  }
  if (entries_.size() >= capacity_) return "the room's buffer holds its " + std::to_string(capacity_) + " entries";
  return {};
}

void RoomBuffer::Add(Entry entry) {
  // Erasing before appending moves the call to the end: A, B, C with a new A becomes B, C, A.
  if (const auto replaced = Replaced(entry); replaced != entries_.end()) entries_.erase(replaced);
  entries_.push_back(std::move(entry));
}

const net::Instantiated* RoomBuffer::FindObject(int32_t rootViewId) const {
  for (const Entry& entry : entries_) {
    const auto* object = std::get_if<net::Instantiated>(&entry);
    if (object != nullptr && !object->object.viewIds.empty() && object->object.viewIds.front() == rootViewId) {
      return object;
    }
  }
  return nullptr;
}

void RoomBuffer::RemoveObject(int32_t rootViewId) {
  const net::Instantiated* object = FindObject(rootViewId);
  if (object == nullptr) return;
  // Copied, because the erase below destroys or shifts the entry that `object` points into.
  const std::vector<int32_t> views = object->object.viewIds;
  std::erase_if(entries_, [&](const Entry& entry) {
    const auto* other = std::get_if<net::Instantiated>(&entry);
    return other != nullptr && !other->object.viewIds.empty() && other->object.viewIds.front() == rootViewId;
  });
  RemoveCallsOn(views);
}

std::vector<int32_t> RoomBuffer::RemoveActor(int32_t actor) {
  std::vector<int32_t> roots;
  std::vector<int32_t> views;
  // Roots and views are gathered before anything is erased, since they can only be read from the
  // entries themselves.
  for (const Entry& entry : entries_) {
    const auto* object = std::get_if<net::Instantiated>(&entry);
    if (object == nullptr || object->owner != actor) continue;
    roots.push_back(object->object.viewIds.front());
    views.insert(views.end(), object->object.viewIds.begin(), object->object.viewIds.end());
  }
  std::erase_if(entries_, [actor](const Entry& entry) { return ActorOf(entry) == actor; });
  // The actor's own calls are gone by now; this takes the calls others made on the actor's
  // objects.
  RemoveCallsOn(views);
  return roots;
}

void RoomBuffer::RemoveCallsOn(std::span<const int32_t> viewIds) {
  std::erase_if(entries_, [viewIds](const Entry& entry) {
    const auto* call = std::get_if<net::RemoteCall>(&entry);
    return call != nullptr && std::find(viewIds.begin(), viewIds.end(), call->viewId) != viewIds.end();
  });
}

}  // namespace relay
