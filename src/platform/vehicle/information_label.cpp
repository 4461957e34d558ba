/*
 * Builds and runs a single status line on a screen-space canvas. Show goes through Get, which
 * makes the canvas, text and component on first use and caches the component in a handle. Show
 * then sets the text and a deadline, and OnFrame keeps the line inside the safe area and empties
 * it once the deadline passes.
 */
#include "platform/vehicle/information_label.hpp"

#include "platform/engine/display/display_system.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"

namespace vehicle {

namespace {

engine::Handle<InformationLabel> current;
const std::string kNoText;
constexpr float kAboveBottom = 40;  // canvas units above the safe area's bottom edge

}  // namespace

InformationLabel& InformationLabel::Get() {
  // An empty handle means no label is alive, so the objects are built again instead of using a
  // dead one.
  if (InformationLabel* found = current.get()) return *found;
  engine::Engine& e = engine::Engine::Current();
  engine::GameObject& root = e.CreateObject("Information Label");
  root.AddComponent<engine::Canvas>().sortOrder = 100;  // above the race's own interface
  engine::GameObject& line = e.CreateObject("Text");
  line.transform().SetParent(&root.transform(), false);
  auto& rect = line.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, kAboveBottom};
  rect.sizeDelta = {0, 60};
  auto& text = line.AddComponent<engine::Text>();
  text.fontSize = 28;
  text.alignment = engine::TextAlignment::MiddleCenter;
  text.raycastTarget = false;
  auto& label = root.AddComponent<InformationLabel>();
  label.label_ = &text;
  e.KeepAlive(root);
  current = &label;
  return label;
}

void InformationLabel::Show(std::string_view text, float seconds) {
  InformationLabel& label = Get();
  if (engine::Text* shown = label.label()) shown->text = std::string(text);
  // The deadline is absolute and each call replaces the last: Show at 10 s for 3 s clears at 13 s.
  // Zero or less stores -1, which OnFrame takes as no deadline.
  label.hideAt_ = seconds > 0 ? label.engine().time().unscaledTime() + seconds : -1;
}

const std::string& InformationLabel::text() const { return label_ ? label_->text : kNoText; }

void InformationLabel::OnFrame() {
  // Along the bottom of the screen's safe area, clear of notches and rounded corners.
  if (engine::RectTransform* rect = label_ ? label_->GetComponent<engine::RectTransform>() : nullptr) {
    const engine::Screen& screen = engine().Get<engine::DisplaySystem>().screen();
    const engine::SafeAnchors safe =
        engine::AnchorsFor(screen.safeArea(), static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    // Both anchors share the same y, so sizeDelta alone sets the line's height.
    rect->anchorMin = safe.min;
    rect->anchorMax = {safe.max.x, safe.min.y};
  }
  if (hideAt_ < 0 || engine().time().unscaledTime() < hideAt_) return;
  if (engine::Text* shown = label()) shown->text.clear();
  hideAt_ = -1;
}

}  // namespace vehicle
