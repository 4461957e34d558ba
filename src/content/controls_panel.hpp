#pragma once
// The controls screen of the options: which keys and pad controls drive the car and work the
// menus, read from the input map each time the screen opens (the driving bindings the window's
// backend adds, the menu bindings of the engine's table), every word from the string tables: an
// action's caption, then its keys ("key." + the key's name) and its pad control ("pad." + the
// control's name). Esc, pad B or its BACK button close it.
//
//   Controls Panel              the screen, hidden until opened, over the options panel
//     Driving Heading, Menus Heading
//     <caption key> Row         one per action: Caption, Key 1, Key 2, Pad
//     Controls Back Button
#include <string_view>

#include "platform/engine/engine.hpp"

namespace content {

inline constexpr const char* kControlsPanelName = "Controls Panel";

// Adds the screen, hidden, over `options`, the same size.
engine::GameObject& AddControlsPanel(engine::GameObject& options, engine::Vec2 size);

}  // namespace content
