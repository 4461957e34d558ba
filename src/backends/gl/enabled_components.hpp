#pragma once
// Every enabled component of one type on an active object in the loaded scenes, visited without
// making a list (FindAll makes one each call): for what a pass gathers every frame.
#include "platform/engine/runtime.hpp"

namespace backends {

template <class T, class Use>
void ForEachEnabled(const engine::Engine& engine, Use use) {
  engine.VisitObjects(false, [&use](const engine::GameObject& object) {
    for (const auto& component : object.components())
      if (const auto* found = dynamic_cast<const T*>(component.get()); found && found->isActiveAndEnabled())
        use(*found);
    return true;
  });
}

}  // namespace backends
