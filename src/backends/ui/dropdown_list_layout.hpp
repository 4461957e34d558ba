#pragma once
// Where an open drop-down's list of options lies: one row per option, each the size of the
// drop-down itself, below it, or above it when the screen has more room there. The interface
// device draws the rows and the pointer feed picks from them, so both use this one layout.
#include <optional>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {
class Canvas;
class Dropdown;
}  // namespace engine

namespace backends {

// Screen pixels with y up, the first option's row first.
std::vector<engine::Rect> DropdownListRows(const engine::Rect& control, size_t optionCount,
                                           float screenHeight);

// Drop-downs whose list is open, in drawing order (the last lies on top).
std::vector<engine::Dropdown*> OpenDropdowns(const std::vector<engine::Canvas*>& backToFront);

struct ListRowHit {
  engine::Dropdown* dropdown = nullptr;
  int option = 0;
};
// The open list row under `point`, topmost first.
std::optional<ListRowHit> ListRowAt(const std::vector<engine::Dropdown*>& open, engine::Vec2 point,
                                    float screenHeight);

}  // namespace backends
