/*
 * Turns a style's name into plain look values and writes them onto engine components. Nothing
 * remembers the style afterwards, so a part keeps its look until Style is called on it again.
 * Styling a button leads on to styling its caption, whose shadow depends on its own luminance and
 * on the nearest visible face found by walking up the parents.
 */
#include "content/ui_theme.hpp"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::Color;

constexpr Color kEdge{1, 1, 1, 0.14f};
// Takes its channels from the accent, so a change of accent carries over to these frames.
constexpr Color kAccentEdge{kAccentColor.r, kAccentColor.g, kAccentColor.b, 0.3f};
constexpr Color kPrimaryFace{0.96f, 0.5f, 0.1f, 1};
constexpr float kButtonCorner = 10;

// The states every button and control shows alike: lighter under the pointer, darker pressed,
// dimmed when it cannot be used, and a bright ring when keys or a pad are on it.
constexpr engine::ControlLook kStates{.hoverTint = {1, 0.86f, 0.6f, 0.16f},
                                      .pressTint = {0, 0, 0, 0.35f},
                                      .disabledTint = {0.05f, 0.04f, 0.04f, 0.6f},
                                      .focusRing = {1, 0.9f, 0.55f, 1},
                                      .focusRingWidth = kFocusRing,
                                      .fill = {0.2f, 0.175f, 0.16f, 1},
                                      .edge = {1, 1, 1, 0.2f},
                                      .mark = kAccentColor,
                                      .text = kTextColor};

// The frame and fill of a panel, or of a button's face.
engine::Image& Dress(engine::Image& backing, const PanelLook& look) {
  backing.color = look.fill;
  backing.cornerRadius = look.corner;
  backing.borderWidth = look.border;
  backing.borderColor = look.borderColor;
  return backing;
}


}  // namespace

PanelLook LookOf(PanelStyle style) {
  switch (style) {
    case PanelStyle::Screen: return {kScreenColor, 0, 0, Color::Clear()};
    case PanelStyle::Shade: return {kShadeColor, 0, 0, Color::Clear()};
    case PanelStyle::Panel: return {kPanelColor, kCorner, kBorder, kAccentEdge};
    case PanelStyle::Card: return {{0.16f, 0.14f, 0.125f, 1}, kCorner, kBorder, kEdge};
    case PanelStyle::Popup: return {{0.13f, 0.115f, 0.1f, 1}, kCorner, 3, kAccentColor};
    case PanelStyle::Strip: return {{0.08f, 0.07f, 0.06f, 1}, 0, 0, Color::Clear()};
    case PanelStyle::Glass: return {{1, 1, 1, 0.08f}, kCorner, kBorder, kEdge};
    // Shares the buttons' corner because ButtonStyle::Lock uses this same look as its face.
    case PanelStyle::Lock: return {{0.06f, 0.055f, 0.05f, 1}, kButtonCorner, kBorder, kAccentEdge};
  }
  // Reached only by a value outside the enumerators; Panel has its own case, so the call cannot
  // recurse further.
  return LookOf(PanelStyle::Panel);
}

ButtonLook LookOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Normal: return {{kIdleButtonColor, kButtonCorner, kBorder, kEdge}, kTextColor, kStates};
    case ButtonStyle::Primary:
      return {{kPrimaryFace, kButtonCorner, kBorder, {1, 0.85f, 0.5f, 0.6f}}, kDarkTextColor, kStates};
    case ButtonStyle::Buy: return {{kBuyColor, kButtonCorner, kBorder, kEdge}, kTextColor, kStates};
    case ButtonStyle::Lock: return {LookOf(PanelStyle::Lock), kAccentColor, kStates};
  }
  return LookOf(ButtonStyle::Normal);
}

engine::ControlLook ControlLook() { return kStates; }

engine::Image& Style(engine::Image& backing, PanelStyle style) { return Dress(backing, LookOf(style)); }

engine::Button& Style(engine::Button& button, ButtonStyle style) {
  const ButtonLook look = LookOf(style);
  // The face comes before the caption, since the caption's shadow is chosen from the colour the
  // face has by then. A button lacking either one just skips that step.
  if (engine::Image* face = button.GetComponent<engine::Image>()) Dress(*face, look.face);
  button.look = look.states;
  if (engine::Text* caption = button.GetComponentInChildren<engine::Text>(true)) Style(*caption, look.caption);
  return button;
}

// Undoes the sRGB curve before weighting the channels, so a mid grey of 0.5 gives about 0.21, not
// 0.5. Channels are expected in 0 to 1, and alpha is ignored.
float Luminance(Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor above zero and sets the top of the range: white on black is 1.05 /
  // 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color TextColorOn(Color face) {
  // On the accent, dark words reach a contrast of about 10.7 and light ones about 1.5, so dark
  // wins; a tie goes to light.
  return Contrast(kDarkTextColor, face) > Contrast(kTextColor, face) ? kDarkTextColor : kTextColor;
}

const engine::Image* SolidFaceUnder(const engine::GameObject& part) {
  for (const engine::Transform* at = &part.transform(); at; at = at->parent()) {
    const auto* image = at->gameObject().GetComponent<engine::Image>();
    // Objects with no image, a sprite or a fully clear colour are passed over. The first plain
    // image with any alpha ends the walk: a Panel at 0.94 counts as solid, while a Glass at 0.08
    // gives null even over an opaque screen.
    if (!image || !image->sprite.empty() || image->color.a <= 0) continue;
    return image->color.a >= 0.9f ? image : nullptr;
  }
  return nullptr;
}

engine::Text& Style(engine::Text& label, Color color) {
  label.color = color;
  const bool light = Luminance(color) > 0.18f;
  // Written either way, so restyling also clears an old shadow. The label must already be under
  // its parent, as the answer is not updated if it moves or the face changes.
  label.shadow = light && !SolidFaceUnder(label.gameObject()) ? kTextShadow : Color::Clear();
  return label;
}

}  // namespace content
