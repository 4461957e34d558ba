#pragma once
// Finding and calling the pointer handlers of the interface (see pointer_events.hpp).
#include <memory>
#include <vector>

#include "platform/engine/object.hpp"

namespace engine {

// The first object, from `from` up through its parents, with an enabled component implementing H.
template <class H>
GameObject* FindHandlerTarget(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->gameObject();
  return nullptr;
}

// Calls `call(handler)` for each enabled component of `target` implementing H. A handler may add
// or disable components meanwhile; one disabled before its turn is skipped.
template <class H, class F>
void SendToHandlers(GameObject* target, F call) {
  if (!target) return;
  const std::vector<std::shared_ptr<Component>> components = target->components();
  for (const auto& c : components)
    if (auto* handler = dynamic_cast<H*>(c.get()); handler && c->isActiveAndEnabled()) call(*handler);
}

}  // namespace engine
