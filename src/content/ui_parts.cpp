/*
 * Builds interface objects in layers: Part makes a named child with its rect, and builders on top
 * of it add an image, text or control and hand that to the theme's Style. What comes back is the
 * piece a caller goes on to change, so calls can be nested. Order matters: the theme reads the
 * faces above a label to choose its shadow, and an icon copies the colour its words have at that
 * moment.
 */
#include "content/ui_parts.hpp"

#include <algorithm>
#include <utility>

#include "content/scene_objects.hpp"
#include "game/options/SafeAreaFitter.hpp"
#include "platform/localization/localization.hpp"

namespace content {

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Vec2 size) {
  engine::GameObject& part = PlaceChild(parent, name, {});
  auto& rect = part.AddComponent<engine::RectTransform>();
  // One point serves as both anchors and as the pivot, so `size` is the part's real size and `at`
  // joins like points: at kTopRight, {-20, -20} sets the part's top right corner 20 in from the
  // parent's.
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return part;
}

engine::GameObject& SafeArea(engine::GameObject& canvas) {
  engine::GameObject& root = Cover(canvas, kSafeAreaName);
  root.AddComponent<SafeAreaFitter>();
  return root;
}

engine::GameObject& Grid::Cell(engine::GameObject& parent, const std::string& name, int n) const {
  // Cells count from 0, and `columns` must not be 0, as At divides by it. With 3 columns, cell 5
  // lands in column 2, row 1.
  return Part(parent, name, anchor, At(n), cell);
}

// Only the coordinate along the stack changes. In a column from kTopLeft with `first` at y -20 and
// a gap of 10, a control 70 high gets -20, its far side is -90 and edge_ becomes -100, where the
// next one's top goes. Each call moves the stack on, so call it once per control, in order.
engine::Vec2 Stack::Next(engine::Vec2 size) {
  // Along the stack: the pivot's share of a control's length from its low side, and the way it runs.
  const float pivot = across_ ? anchor_.x : anchor_.y;
  const float way = across_ ? Grid::Rightward(anchor_) : Grid::Upward(anchor_);
  const float length = across_ ? size.x : size.y;
  engine::Vec2 at = first_;
  float& along = across_ ? at.x : at.y;
  // The first control's pivot goes exactly on `first`; later ones are set by their near side, so
  // the pivot stands in from edge_ by its share of the length.
  if (started_) along = way > 0 ? edge_ + pivot * length : edge_ - (1 - pivot) * length;
  const float farSide = way > 0 ? along + (1 - pivot) * length : along - pivot * length;
  edge_ = farSide + way * gap_;
  started_ = true;
  return at;
}

engine::GameObject& Band(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, float y,
                         float height, float margin) {
  // Once the anchors are spread from 0 to 1 below, the width is relative to the parent's: 1000
  // wide with a margin of 40 gives 920.
  engine::GameObject& band = Part(parent, name, anchor, {0, y}, {-2 * margin, height});
  auto& rect = *band.GetComponent<engine::RectTransform>();
  rect.anchorMin = {0, anchor.y};
  rect.anchorMax = {1, anchor.y};
  return band;
}

engine::Text& BandLabel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, float y,
                        float height, float margin, int fontSize) {
  auto& text = Band(parent, name, anchor, y, height, margin).AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.alignment = engine::TextAlignment::MiddleCenter;
  return text;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size, PanelStyle style) {
  engine::GameObject& panel = Part(parent, name, anchor, at, size);
  Style(panel.AddComponent<engine::Image>(), style);
  return panel;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    engine::Vec2 size, std::string shown, int fontSize, engine::TextAlignment alignment) {
  auto& text = Part(parent, name, anchor, at, size).AddComponent<engine::Text>(std::move(shown));
  text.fontSize = fontSize;
  text.alignment = alignment;
  return Style(text, kTextColor);
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                       const std::string& caption, std::function<void()> action, engine::Vec2 size,
                       int fontSize) {
  engine::GameObject& button = Part(parent, name, anchor, at, size);
  button.AddComponent<engine::Image>();
  auto& control = button.AddComponent<engine::Button>();
  if (action) control.onClick.Subscribe(std::move(action));
  Label(button, "Caption", kCentre, {0, 0}, size, caption, fontSize);
  // Styled last, once the caption exists: the face is dressed first, then the caption's shadow is
  // settled against it.
  return Style(control, ButtonStyle::Normal);
}

engine::Slider& ValueBar(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Vec2 size) {
  auto& bar = Part(parent, name, anchor, at, size).AddComponent<engine::Slider>();
  bar.interactable = false;
  bar.look = ControlLook();
  bar.look.disabledTint = engine::Color::Clear();  // not a control put out of use: it only shows
  return bar;
}

engine::Image& AddIcon(engine::GameObject& holder, std::string_view sprite, engine::Text& beside) {
  auto* words = beside.GetComponent<engine::RectTransform>();
  const auto* room = holder.GetComponent<engine::RectTransform>();
  const float side = room ? room->sizeDelta.y * 0.5f : 32;
  const float margin = side * 0.5f;
  auto& icon = Part(holder, std::string(sprite) + " Icon", kLeft, {margin, 0}, {side, side}).AddComponent<engine::Image>();
  icon.sprite = std::string(sprite);
  // Copied once: a later change of the words' colour does not reach the icon.
  icon.color = beside.color;
  icon.raycastTarget = false;  // a press goes to the holder
  // The words keep their anchor and give up the icon's width on their left.
  if (words) {
    const float shift = side + margin;
    words->sizeDelta.x = std::max(0.0f, words->sizeDelta.x - shift);
    // Moving by the share right of the pivot keeps the right edge still. In a button 280 by 70,
    // the shift is 35 + 17.5 = 52.5; centred words shrink to 227.5 and move 26.25, so they still
    // end 140 right of the centre.
    words->anchoredPosition.x += shift * (1 - words->pivot.x);
  }
  return icon;
}

engine::Button& WithIcon(engine::Button& button, std::string_view sprite) {
  if (engine::Text* caption = button.GetComponentInChildren<engine::Text>(true))
    AddIcon(button.gameObject(), sprite, *caption);
  return button;
}

engine::Button& BackButton(engine::Button& button) {
  return WithIcon(Localize(button, "menu.back"), engine::icons::kBack);
}

Popup AddPopup(engine::GameObject& parent, const std::string& name, const std::string& boxName, engine::Vec2 size) {
  engine::GameObject& shade = Cover(parent, name);
  Style(shade.AddComponent<engine::Image>(), PanelStyle::Shade);  // takes the presses, as it covers all
  return {shade, Panel(shade, boxName, kCentre, {0, 0}, size, PanelStyle::Popup)};
}

engine::Text& Localize(engine::Text& label, std::string_view key) {
  localization::Show(&label, {key});
  return label;
}

engine::Button& Localize(engine::Button& button, std::string_view key) {
  if (engine::Text* caption = button.GetComponentInChildren<engine::Text>(true)) Localize(*caption, key);
  return button;
}

engine::InputField& Input(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                          engine::Vec2 size, int limit) {
  engine::GameObject& field = Part(parent, name, anchor, at, size);
  engine::Image& fill = field.AddComponent<engine::Image>();  // what a press lands on
  auto& input = field.AddComponent<engine::InputField>();
  input.look = ControlLook();
  // `fill` is used after another AddComponent, so this relies on components keeping their
  // addresses.
  fill.color = input.look.fill;
  fill.cornerRadius = kCorner;
  input.setCharacterLimit(limit);
  return input;
}

}  // namespace content
