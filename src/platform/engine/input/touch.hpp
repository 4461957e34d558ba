#pragma once
// Fingers on a touch screen. A device reports only the contacts it sees; the input module works
// out each finger's phase by comparing frames.
#include "platform/engine/math.hpp"

namespace engine {

struct TouchContact {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin bottom-left
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
