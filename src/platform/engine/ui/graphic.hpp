#pragma once
// Anything drawn on a canvas. A raycast target is what the pointer can land on: the topmost one
// under the pointer receives its events.
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

}  // namespace engine
