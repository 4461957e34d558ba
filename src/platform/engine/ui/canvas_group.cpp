/*
 * Answers questions about an object by walking from it up to the root through the enabled groups.
 * With no group on the way, alpha is 1 and both checks are true.
 */
#include "platform/engine/ui/canvas_group.hpp"

namespace engine {

namespace {

// Calls `each` for every enabled group on `object` and above it until it returns false.
template <class F>
void ForEachGroup(const GameObject& object, F each) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !each(*group)) return;
}

}  // namespace

float EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // The walk must reach the root here: 0.5 inside 0.5 gives 0.25.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Plain assignment is enough, since returning false ends the walk before an outer group could
    // overwrite it.
    allowed = g.interactable;
    return allowed;
  });
  return allowed;
}

bool GroupsBlockRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    blocks = g.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

}  // namespace engine
