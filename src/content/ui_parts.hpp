#pragma once
// The interface parts content builds its panels from: rects pinned in their parent, dark panels,
// labels (their words drawn from the string tables when given a key) and buttons with a caption.
#include <string>

#include "platform/engine/engine.hpp"

namespace content::ui {

// Anchor points of the parent's rect.
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0};
inline constexpr engine::Color kPanelColor{0, 0, 0, 0.7f};

// A part pinned at `anchor` of its parent, its pivot there too, moved by `at`.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Vec2 size);
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size);
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    engine::Vec2 size, std::string shown, int fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// The label shows the string table's text for `key` in the chosen language.
engine::Text& Localize(engine::Text& label, std::string key);

// A button whose caption shows the string table's text for `captionKey`.
template <class Action>
engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                       const char* captionKey, Action action, engine::Vec2 size = {280, 70}) {
  engine::GameObject& button = Part(parent, name, anchor, at, size);
  button.AddComponent<engine::Image>();
  auto& control = button.AddComponent<engine::Button>();
  control.onClick.Subscribe(std::move(action));
  Localize(Label(button, "Caption", kCentre, {0, 0}, size, "", 32), captionKey).color = engine::Color::Black();
  return control;
}

}  // namespace content::ui
