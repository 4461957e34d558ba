/*
 * Searches and prunes the list of buffered objects and calls. An object is known by its first view
 * id, while calls are matched against all its views, so removing an object or an actor runs in two
 * steps: gather the view ids, erase the entries, then let RemoveCallsOn drop the calls left on
 * those views. Erasing keeps the order of what remains, which replay depends on.
 */
#include "server/relay/room_buffer.hpp"

#include <algorithm>

namespace relay {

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
  // Copied because the erase below destroys the object that holds them.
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
  for (const Entry& entry : entries_) {
    const auto* object = std::get_if<net::Instantiated>(&entry);
    if (object == nullptr || object->owner != actor) continue;
    // Room refuses objects without views, so there is a first id to take.
    roots.push_back(object->object.viewIds.front());
    views.insert(views.end(), object->object.viewIds.begin(), object->object.viewIds.end());
  }
  std::erase_if(entries_, [actor](const Entry& entry) {
    return std::visit(
        [actor](const auto& message) {
          using M = std::decay_t<decltype(message)>;
          if constexpr (std::is_same_v<M, net::Instantiated>) {
            return message.owner == actor;
          } else {
            // Takes the actor's calls on anyone's views, whichever object they belong to.
            return message.sender == actor;
          }
        },
        entry);
  });
  // Catches calls other players made on the removed objects, which would otherwise be replayed for
  // views that no longer exist.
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
