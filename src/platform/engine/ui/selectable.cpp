/*
 * Combines the control's own switch, its enabled state and its canvas groups.
 */
#include "platform/engine/ui/selectable.hpp"

#include "platform/engine/ui/canvas_group.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

}  // namespace engine
