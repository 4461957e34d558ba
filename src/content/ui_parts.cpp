#include "content/ui_parts.hpp"

#include <utility>

#include "content/scene_objects.hpp"

namespace content {

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Vec2 size) {
  engine::GameObject& part = PlaceChild(parent, name, {});
  auto& rect = part.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return part;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size) {
  engine::GameObject& panel = Part(parent, name, anchor, at, size);
  panel.AddComponent<engine::Image>().color = kPanelColor;
  return panel;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    engine::Vec2 size, std::string shown, int fontSize, engine::TextAlignment alignment) {
  auto& text = Part(parent, name, anchor, at, size).AddComponent<engine::Text>(std::move(shown));
  text.fontSize = fontSize;
  text.alignment = alignment;
  return text;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                       const std::string& caption, std::function<void()> action, engine::Vec2 size) {
  engine::GameObject& button = Part(parent, name, anchor, at, size);
  button.AddComponent<engine::Image>();
  auto& control = button.AddComponent<engine::Button>();
  if (action) control.onClick.Subscribe(std::move(action));
  Label(button, "Caption", kCentre, {0, 0}, size, caption, 32).color = engine::Color::Black();
  return control;
}

}  // namespace content
