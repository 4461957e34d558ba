#pragma once
// The parts content builds its interfaces from: rects pinned to a point of their parent, dark
// panels, labels, captioned buttons and input fields. Every part is named, so scripts can find it by path.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"

namespace content {

// Anchor points of the parent's rect.
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
inline constexpr engine::Color kPanelColor{0, 0, 0, 0.7f};
// The menu's accent (titles, names, prices) and the face of an item or button not chosen.
inline constexpr engine::Color kAccentColor{1.0f, 0.78f, 0.1f, 1};
inline constexpr engine::Color kIdleButtonColor{0.85f, 0.86f, 0.9f, 1};
inline constexpr engine::Vec2 kButtonSize{280, 70};
// The game's name, shown as it stands in every language.
inline constexpr std::string_view kGameTitle = "SIDEWAYS";

// A part pinned at `anchor` of its parent, its pivot there too, moved by `at`.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Vec2 size);
// The same with a backing, dark unless told.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size, engine::Color color = kPanelColor);
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    engine::Vec2 size, std::string shown, int fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A light button with a dark caption filling it, that runs `action` (if any) when pressed.
engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                       const std::string& caption, std::function<void()> action, engine::Vec2 size = kButtonSize,
                       int fontSize = 32);
// A dark one-line field with light text, taking `limit` characters at most (0: no limit).
engine::InputField& Input(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size, int limit);

// A control that draws itself (a toggle, a slider) on `part`, over an unseen image that the
// pointer lands on: without it a tap or a drag reaches the panel behind.
template <class Control>
Control& TouchableControl(engine::GameObject& part) {
  part.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  return part.AddComponent<Control>();
}

// The label, or the button's caption, shows the string table's text for `key` in the chosen
// language from then on.
engine::Text& Localize(engine::Text& label, std::string_view key);
engine::Button& Localize(engine::Button& button, std::string_view key);

}  // namespace content
