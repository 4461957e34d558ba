/*
 * Hit-tests by walking the canvases in drawing order and keeping the last hit, so the walk must
 * not stop early: a later part may cover an earlier one. No hit gives null.
 */
#include "platform/engine/ui/ui_raycast.hpp"

#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace engine {

namespace {

bool IsHit(const GameObject& object, Vec2 point) {
  bool target = false;
  for (const Graphic* g : object.GetComponents<Graphic>())
    target = target || (g->raycastTarget && g->isActiveAndEnabled());
  // One enabled target graphic is enough; the rect tested is the object's.
  return target && GroupsBlockRaycasts(object) && ScreenRect(object).Contains(point);
}

}  // namespace

GameObject* RaycastTopmost(const std::vector<Canvas*>& backToFront, Vec2 screenPoint) {
  GameObject* top = nullptr;
  for (const Canvas* canvas : backToFront)
    canvas->VisitElements([&](GameObject& object) {
      if (IsHit(object, screenPoint)) top = &object;
    });
  return top;
}

}  // namespace engine
