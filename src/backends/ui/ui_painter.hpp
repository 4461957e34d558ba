#pragma once
// Draws the engine's interface into an ImGui draw list, each part where its RectTransform puts it
// on the screen and faded by its canvas groups: panels and images in their colour and frame
// (rounded corners, an edge line), labels with their size, alignment and shadow (fitted to their
// rect), the icons drawn in code (icon_names.hpp), and the controls' own parts, which the engine
// leaves to the device: line art (strokes and dots), a toggle's box and check, a slider's bar and
// handle, a drop-down's arrow and open list, an input field's text and caret. Each control shows
// its state as its ControlLook says: a tint while hovered, pressed or out of use, and a ring round
// the one keys and pads act on. ImGui only draws here; the pointer reaches the controls through
// the engine (pointer_feed.hpp).
#include <imgui.h>

#include <string>
#include <vector>

#include "backends/ui/interface_font.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ui/text.hpp"

namespace engine {
class Canvas;
class Dropdown;
class GameObject;
class Image;
class InputField;
class LineArt;
class Selectable;
class Slider;
class Toggle;
}  // namespace engine

namespace backends {

struct PointerLook {
  engine::Vec2 position;
  bool pressed = false;
  const engine::Selectable* hovered = nullptr;   // the control under the pointer
  const engine::Selectable* selected = nullptr;  // the control keys and pads act on
};

class UiPainter {
 public:
  UiPainter(ImDrawList& list, const ImFont& font, float screenHeight, PointerLook pointer, double seconds);

  void PaintCanvas(const engine::Canvas& canvas);
  // The open drop-down lists go over everything else.
  void PaintLists(const std::vector<engine::Dropdown*>& open);

 private:
  void PaintElement(const engine::GameObject& object, float scale);
  void PaintLineArt(const engine::LineArt& art, const engine::Rect& rect, float alpha, float scale);
  // The control's own parts, then its state: a tint over its face (`corner` its rounding, in pixels)
  // and the focus ring round the selected one.
  void PaintControl(const engine::Selectable& control, const engine::Rect& rect, bool hasImage, float corner,
                    float alpha, float scale);
  void PaintToggle(const engine::Toggle& toggle, const engine::Rect& rect, float alpha);
  void PaintSlider(const engine::Slider& slider, const engine::Rect& rect, float alpha);
  void PaintDropdown(const engine::Dropdown& dropdown, const engine::Rect& rect, float alpha);
  void PaintInputField(const engine::InputField& field, const engine::Rect& rect, float alpha);
  void PaintText(const std::string& text, const engine::Rect& rect, engine::Color color, float pixels,
                 engine::TextAlignment alignment, engine::Color shadow = engine::Color::Clear());
  // Draws the icon the image's sprite names (icon_names.hpp) over `rect`; false for any other name.
  bool PaintIcon(const engine::Image& image, const engine::Rect& rect, float alpha);
  void Fill(const engine::Rect& rect, engine::Color color, float rounding = 0);
  void Outline(const engine::Rect& rect, engine::Color color, float thickness, float rounding = 0);

  // Engine rects are y up from the bottom; ImGui's y runs down from the top.
  ImVec2 TopLeft(const engine::Rect& r) const { return {r.x, screenHeight_ - r.yMax()}; }
  ImVec2 BottomRight(const engine::Rect& r) const { return {r.xMax(), screenHeight_ - r.y}; }
  ImVec2 Point(engine::Vec2 p) const { return {p.x, screenHeight_ - p.y}; }

  ImDrawList& list_;
  const ImFont& font_;
  FontMetrics metrics_;
  float screenHeight_;
  PointerLook pointer_;
  double seconds_;
};

}  // namespace backends
