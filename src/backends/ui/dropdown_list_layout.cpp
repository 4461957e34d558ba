/*
 * Computes the rows of open drop-down lists and finds the row under a point. ListRowAt takes the
 * result of OpenDropdowns and searches it from the back, so where lists overlap the one drawn last
 * wins.
 */
#include "backends/ui/dropdown_list_layout.hpp"

#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/dropdown.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace backends {

std::vector<engine::Rect> DropdownListRows(const engine::Rect& control, size_t optionCount,
                                           float screenHeight) {
  const float rowHeight = control.height;
  const float listHeight = rowHeight * static_cast<float>(optionCount);
  const float roomBelow = control.y, roomAbove = screenHeight - control.yMax();
  // The list flips up only if it does not fit below and there is more room above. A control at y
  // 100, 30 high, with 5 options on a 600-pixel screen needs 150, has 100 below and 470 above: the
  // first row spans 250 to 280 and the last 130 to 160, resting on the control.
  const bool above = listHeight > roomBelow && roomAbove > roomBelow;
  std::vector<engine::Rect> rows;
  for (size_t i = 0; i < optionCount; ++i) {
    const float top = (above ? control.yMax() + listHeight : control.y) - rowHeight * static_cast<float>(i);
    rows.push_back({control.x, top - rowHeight, control.width, rowHeight});
  }
  return rows;
}

std::vector<engine::Dropdown*> OpenDropdowns(const std::vector<engine::Canvas*>& backToFront) {
  std::vector<engine::Dropdown*> open;
  for (const engine::Canvas* canvas : backToFront)
    canvas->VisitElements([&](engine::GameObject& object) {
      for (engine::Dropdown* dropdown : object.GetComponents<engine::Dropdown>())
        if (dropdown->isActiveAndEnabled() && dropdown->isExpanded()) open.push_back(dropdown);
    });
  return open;
}

std::optional<ListRowHit> ListRowAt(const std::vector<engine::Dropdown*>& open, engine::Vec2 point,
                                    float screenHeight) {
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    engine::Dropdown* dropdown = *it;
    const auto rows = DropdownListRows(engine::ScreenRect(dropdown->gameObject()), dropdown->options().size(),
                                       screenHeight);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Contains(point)) return ListRowHit{dropdown, static_cast<int>(i)};
  }
  return std::nullopt;
}

}  // namespace backends
