#pragma once
// Finding what the pointer is over: the topmost raycast target, an enabled Graphic with
// raycastTarget set whose rect holds the point and whose canvas groups all block raycasts.
// Later canvases in the list, and later parts within a canvas, lie on top.
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

class Canvas;
class GameObject;

GameObject* RaycastTopmost(const std::vector<Canvas*>& backToFront, Vec2 screenPoint);

}  // namespace engine
