#pragma once
// The parts content builds its interfaces from: rects pinned to a point of their parent, panels,
// labels, captioned buttons, input fields, value bars, icons and popups over a shade, and the grid
// and stack that place runs of them. Every part is named, so scripts can find it by path. Each part
// takes the look of the theme (ui_theme.hpp) as it is made.
#include <functional>
#include <string>
#include <string_view>

#include "content/ui_theme.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// Anchor points of the parent's rect.
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
inline constexpr engine::Vec2 kButtonSize{280, 70};
// The game's name, shown as it stands in every language.
inline constexpr std::string_view kGameTitle = "SIDEWAYS";

// Equal cells in rows and columns, the way a screen lays out a run of like controls: the first cell at
// `first` from `anchor` of the parent, cell n in column n % columns and row n / columns, `gap` between
// neighbours. The cells run away from the edges the anchor is on: right and down from a top-left anchor,
// left from a right one, up from a bottom one, so a grid pinned to any corner stays inside its parent.
// One column is a stack down, one row a stack across.
struct Grid {
  engine::Vec2 anchor = kTopLeft;
  engine::Vec2 first;  // the first cell's place from the anchor
  engine::Vec2 cell;   // every cell's size
  engine::Vec2 gap;    // between neighbouring cells, across and down
  int columns = 1;

  // The place of cell `n` from the anchor.
  constexpr engine::Vec2 At(int n) const {
    return {first.x + Rightward(anchor) * static_cast<float>(n % columns) * (cell.x + gap.x),
            first.y + Upward(anchor) * static_cast<float>(n / columns) * (cell.y + gap.y)};
  }
  // A part filling cell `n`, pinned at the grid's anchor.
  engine::GameObject& Cell(engine::GameObject& parent, const std::string& name, int n) const;

  // Which way cells run from `anchor`: +1 right (up), -1 left (down).
  static constexpr float Rightward(engine::Vec2 anchor) { return anchor.x > 0.5f ? -1.0f : 1.0f; }
  static constexpr float Upward(engine::Vec2 anchor) { return anchor.y < 0.5f ? 1.0f : -1.0f; }
};

// `count` cells in one row centred on `middle` (a place from an anchor in the middle of an edge: kTop,
// kBottom, kCentre).
constexpr Grid CentredRow(engine::Vec2 anchor, engine::Vec2 middle, engine::Vec2 cell, float gap, int count) {
  const float half = static_cast<float>(count - 1) / 2 * (cell.x + gap);
  return {anchor, {middle.x - half, middle.y}, cell, {gap, 0}, count};
}

// Controls each of its own size, one after another from `first` at `anchor` of the parent, `gap` apart,
// in a row or a column that runs away from the anchor's edges as a grid's cells do.
class Stack {
 public:
  static Stack Row(engine::Vec2 anchor, engine::Vec2 first, float gap) { return {anchor, first, gap, true}; }
  static Stack Column(engine::Vec2 anchor, engine::Vec2 first, float gap) { return {anchor, first, gap, false}; }

  engine::Vec2 anchor() const { return anchor_; }
  // The place of the next control, `size` big; the one after it stands `gap` beyond it.
  engine::Vec2 Next(engine::Vec2 size);

 private:
  Stack(engine::Vec2 anchor, engine::Vec2 first, float gap, bool across)
      : anchor_(anchor), first_(first), gap_(gap), across_(across) {}

  engine::Vec2 anchor_, first_;
  float gap_;
  bool across_;
  bool started_ = false;
  float edge_ = 0;  // along the stack: where the next control's near side goes
};

// What every screen of a canvas hangs from: a part over the canvas kept to the screen's safe area (clear
// of notches and rounded corners), following turns of the screen and changes of the window's size.
inline constexpr const char* kSafeAreaName = "Safe Area";
engine::GameObject& SafeArea(engine::GameObject& canvas);

// A part pinned at `anchor` of its parent, its pivot there too, moved by `at`.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Vec2 size);
// A part across the whole width of its parent, `margin` in from either side and `height` high, pinned
// at the middle of the edge `anchor` names (kTop, kBottom) and moved `y` from it: a line of words that
// may run long (a message, a hint) takes whatever width the screen has.
engine::GameObject& Band(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, float y,
                         float height, float margin);
// A label filling a band.
engine::Text& BandLabel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, float y,
                        float height, float margin, int fontSize);
// The same with a backing in the theme's style.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size, PanelStyle style = PanelStyle::Panel);
// Light words, unless told.
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    engine::Vec2 size, std::string shown, int fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A button in the theme's normal style with its caption filling it, that runs `action` (if any)
// when pressed; Style(button, ButtonStyle) gives it another.
engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                       const std::string& caption, std::function<void()> action, engine::Vec2 size = kButtonSize,
                       int fontSize = kBodySize);
// A one-line field with light text, taking `limit` characters at most (0: no limit).
engine::InputField& Input(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size, int limit);
// A bar that shows a value (speed, a combo, nitro); the player does not drag it.
engine::Slider& ValueBar(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Vec2 size);

// An icon drawn in code (icon_names.hpp) at the left end of `holder` (a button, a balance panel),
// in the colour of `beside`, whose words move right to make room for it.
engine::Image& AddIcon(engine::GameObject& holder, std::string_view sprite, engine::Text& beside);
// The same on a button, beside its caption.
engine::Button& WithIcon(engine::Button& button, std::string_view sprite);
// A button that goes back a screen: the back arrow and the word for it.
engine::Button& BackButton(engine::Button& button);

// A popup: a box in the popup style over a shade that covers `parent`, dims what lies beneath and
// takes every press meant for it. Shown and hidden as one by the shade, `name`; the box is
// `boxName`, the one to put the popup's words and buttons on.
struct Popup {
  engine::GameObject& shade;
  engine::GameObject& box;
};
Popup AddPopup(engine::GameObject& parent, const std::string& name, const std::string& boxName, engine::Vec2 size);

// A control that draws itself (a toggle, a slider) on `part` in the theme's look, over an unseen
// image that the pointer lands on: without it a tap or a drag reaches the panel behind.
template <class Control>
Control& TouchableControl(engine::GameObject& part) {
  part.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  auto& control = part.AddComponent<Control>();
  control.look = ControlLook();
  return control;
}

// The label, or the button's caption, shows the string table's text for `key` in the chosen
// language from then on.
engine::Text& Localize(engine::Text& label, std::string_view key);
engine::Button& Localize(engine::Button& button, std::string_view key);

}  // namespace content
