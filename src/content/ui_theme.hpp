#pragma once
// The game's one look: a dark, warm racing interface with an amber accent. Every screen takes its
// colours, corners, borders, type sizes and control states from here, through the parts of
// ui_parts.hpp; a screen names a style (a card, a primary button, a value), never a colour of its own.
// The interface device draws what these write on the engine's parts (Image's frame, a control's
// ControlLook, a label's shadow).
#include "platform/engine/object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/text.hpp"

namespace content {

// The palette. Words are light on the dark faces and dark on the bright ones (the accent, the buy green).
inline constexpr engine::Color kAccentColor{1.0f, 0.72f, 0.12f, 1};   // titles, names, prices, focus
inline constexpr engine::Color kTextColor{0.96f, 0.94f, 0.9f, 1};     // words on the dark faces
inline constexpr engine::Color kDarkTextColor{0.1f, 0.07f, 0.04f, 1};  // words on a bright face
inline constexpr engine::Color kScreenColor{0.07f, 0.06f, 0.055f, 1};  // behind a whole screen
inline constexpr engine::Color kPanelColor{0.12f, 0.105f, 0.095f, 0.94f};
inline constexpr engine::Color kIdleButtonColor{0.22f, 0.19f, 0.17f, 1};  // a button's face, and an item not chosen
inline constexpr engine::Color kBuyColor{0.16f, 0.48f, 0.22f, 1};
inline constexpr engine::Color kWarningColor{1, 0.32f, 0.25f, 1};  // a crash, a loss
inline constexpr engine::Color kShadeColor{0.02f, 0.015f, 0.01f, 0.75f};  // behind a popup
inline constexpr engine::Color kTextShadow{0, 0, 0, 0.6f};  // under light words: they read over the road too

// Type sizes, in canvas units, largest first.
inline constexpr int kTitleSize = 72;    // a screen's name
inline constexpr int kHeadingSize = 56;  // a panel's name, a car's name, a big number
inline constexpr int kLargeSize = 44;    // a popup's words
inline constexpr int kBodySize = 32;     // running text, a button's caption
inline constexpr int kCaptionSize = 28;  // a row's caption
inline constexpr int kSmallSize = 24;    // notes, small captions

// Frames, in canvas units.
inline constexpr float kCorner = 12;    // a panel's and a button's rounding
inline constexpr float kBorder = 2;     // a panel's edge line
inline constexpr float kFocusRing = 3;  // the ring round the control keys and pads act on

// What a backing is for. A screen covers the view; a shade dims it (behind a popup, over a paused
// race); a panel and a card stand on either; a popup stands alone over its shade; a strip is a band
// inside a control (a price tag), square and unframed; a glass is a faint pane over the world (a
// touch pad); a lock covers what cannot be had yet.
enum class PanelStyle { Screen, Shade, Panel, Card, Popup, Strip, Glass, Lock };
// A normal button; the one a screen leads to (PLAY, SELECT, OK); a purchase; a lock over a locked item.
enum class ButtonStyle { Normal, Primary, Buy, Lock };

struct PanelLook {
  engine::Color fill;
  float corner = 0;
  float border = 0;
  engine::Color borderColor;
};

struct ButtonLook {
  PanelLook face;
  engine::Color caption;
  engine::ControlLook states;
};

PanelLook LookOf(PanelStyle style);
ButtonLook LookOf(ButtonStyle style);
// The controls that draw themselves: toggles, sliders, drop-downs, fields.
engine::ControlLook ControlLook();

// Give a part the theme's look for its style.
engine::Image& Style(engine::Image& backing, PanelStyle style);
// The face, the states and the caption (its first label) of the button.
engine::Button& Style(engine::Button& button, ButtonStyle style);
// Words in `color`, shadowed when light and not on a solid face (over the showroom, the road).
engine::Text& Style(engine::Text& label, engine::Color color);
// The solid face the part stands on: the first seen plain image at or above it, if that one is
// opaque enough to decide what shows behind its words; null over the world or a see-through layer.
const engine::Image* SolidFaceUnder(const engine::GameObject& part);
// The colour of words that read best on a face of `face`: dark on a bright one, light on a dark one.
engine::Color TextColorOn(engine::Color face);
// The contrast of two colours as a reader sees it, from 1 (the same) to 21 (black and white), from
// their relative luminances (0 black to 1 white).
float Luminance(engine::Color color);
float Contrast(engine::Color a, engine::Color b);

}  // namespace content
