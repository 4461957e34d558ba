/*
 * Draws canvases and open drop-down lists into an ImGui draw list as filled shapes, outlines and
 * text. PaintCanvas walks a canvas's elements, and PaintElement draws the parts of each in a fixed
 * order: image or icon, line art, control, text. PaintLists is a separate call, so that the caller
 * can lay the lists over all canvases. Rectangles arrive in screen pixels with y up and are turned
 * to ImGui's y down when drawn. On the canvases an element's opacity travels along as `alpha`,
 * which fades each colour.
 */
#include "backends/ui/ui_painter.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "backends/ui/dropdown_list_layout.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/dropdown.hpp"
#include "platform/engine/ui/icon_names.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/line_art.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/slider.hpp"
#include "platform/engine/ui/toggle.hpp"

namespace backends {

namespace {

using engine::Color;
using engine::Rect;

constexpr float kCaretBlinkSeconds = 0.5f;
constexpr float kLeastStrokeStep = 2;  // pixels between the points of a line drawn
// The coin's and the diamond's own colours: they are money, and look it on any screen.
constexpr Color kCoinRim{0.78f, 0.52f, 0.08f, 1};
constexpr Color kCoinFace{1.0f, 0.8f, 0.2f, 1};
constexpr Color kGlint{1, 1, 0.85f, 0.9f};
constexpr Color kDiamondCrown{0.6f, 0.95f, 1.0f, 1};
constexpr Color kDiamondPavilion{0.2f, 0.7f, 0.95f, 1};

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

ImU32 Packed(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// A negative `by` grows the rectangle: -3 moves each edge out by 3 pixels, making it 6 wider and 6
// higher. The focus ring uses this.
Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

Color Darker(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// Null for a missing part as well as for one that is switched off, so callers need a single test.
template <class T>
const T* Enabled(const engine::GameObject& object) {
  const T* part = object.GetComponent<T>();
  return part && part->isActiveAndEnabled() ? part : nullptr;
}

}  // namespace

// Fitting text and drawing it use the same font, so the measured widths hold for what is drawn.
// Pointer and time are fixed for the painter's life, so a new frame needs a new painter.
UiPainter::UiPainter(ImDrawList& list, const ImFont& font, float screenHeight, PointerLook pointer,
                     double seconds)
    : list_(list), font_(font), metrics_(font), screenHeight_(screenHeight), pointer_(pointer), seconds_(seconds) {}

void UiPainter::PaintCanvas(const engine::Canvas& canvas) {
  // Turns lengths given in canvas units, such as font sizes and border widths, into pixels. The
  // rectangles from ScreenRect are in pixels already and are not scaled again.
  const float scale = canvas.scaleFactor();
  canvas.VisitElements([&](engine::GameObject& object) { PaintElement(object, scale); });
}

void UiPainter::PaintElement(const engine::GameObject& object, float scale) {
  const float alpha = engine::EffectiveAlpha(object);
  // Skips all parts of the element at once, its control and text included.
  if (alpha <= 0) return;
  const Rect rect = engine::ScreenRect(object);
  const engine::Image* image = Enabled<engine::Image>(object);
  // Also handed to PaintControl, so that the hover, press and disabled tints follow the image's
  // rounded corners.
  const float corner = image ? image->cornerRadius * scale : 0;
  // Pictures are not loaded yet, so an image shows as its colour (a partial fill fills from the
  // left) in its frame, unless it names one of the icons drawn here.
  if (image && !PaintIcon(*image, rect, alpha)) {
    // A fill amount of 0.25 on an image 200 pixels wide paints the left 50; the border still goes
    // round the whole rectangle.
    Fill({rect.x, rect.y, rect.width * image->fillAmount(), rect.height}, Faded(image->color, alpha), corner);
    if (image->borderWidth > 0) Outline(rect, Faded(image->borderColor, alpha), image->borderWidth * scale, corner);
  }
  if (const engine::LineArt* art = Enabled<engine::LineArt>(object)) PaintLineArt(*art, rect, alpha, scale);
  if (const engine::Selectable* control = Enabled<engine::Selectable>(object))
    PaintControl(*control, rect, image != nullptr, corner, alpha, scale);
  if (const engine::Text* text = Enabled<engine::Text>(object))
    PaintText(text->text, rect, Faded(text->color, alpha), static_cast<float>(text->fontSize) * scale,
              text->alignment, Faded(text->shadow, alpha));
}

void UiPainter::PaintLineArt(const engine::LineArt& art, const Rect& rect, float alpha, float scale) {
  // Points are shares of the rectangle, (0, 0) being its lower left and (1, 1) its upper right
  // corner, so the art stretches with it.
  const auto at = [&](engine::Vec2 p) { return Point({rect.x + p.x * rect.width, rect.y + p.y * rect.height}); };
  for (const engine::LineArt::Stroke& stroke : art.strokes) {
    const size_t n = stroke.points.size();
    const Color color = Faded(stroke.color, alpha);
    if (n < 2 || color.a <= 0 || stroke.drawnShare <= 0) continue;
    const bool whole = stroke.drawnShare >= 1;
    // The path is the draw list's own, so a stroke costs no allocation of ours.
    if (whole) {
      // Points closer than a pixel or so to the last one drawn add triangles and no shape (a
      // track's outline in a small picture); the last point is always drawn.
      for (size_t i = 0; i < n; ++i) {
        const ImVec2 p = at(stroke.points[i]);
        // Compares squared distances, which spares a root. For points at x = 0, 1.5, 2.5 and 3
        // pixels, 1.5 is dropped (2.25 < 4), 2.5 is kept (6.25 from 0), and 3 is kept as the last.
        if (i > 0 && i + 1 < n && list_._Path.Size > 0) {
          const ImVec2 last = list_._Path.back();
          if ((p.x - last.x) * (p.x - last.x) + (p.y - last.y) * (p.y - last.y) < kLeastStrokeStep * kLeastStrokeStep)
            continue;
        }
        list_.PathLineTo(p);
      }
    } else {
      // A closed stroke has one more segment, from the last point back to the first; the modulo
      // below wraps to it.
      const size_t segments = stroke.closed ? n : n - 1;
      float length = 0;
      for (size_t i = 0; i < segments; ++i)
        length += (stroke.points[(i + 1) % n] - stroke.points[i]).Length();
      // Lengths are measured in the art's own units, before the rectangle stretches them. With
      // segments of 0.6 and 0.4 and a share of 0.8, the first is drawn whole, 0.2 is left, and the
      // second is cut at 0.2 / 0.4, its middle.
      float left = length * stroke.drawnShare;
      list_.PathLineTo(at(stroke.points[0]));
      for (size_t i = 0; i < segments && left > 0; ++i) {
        const engine::Vec2 from = stroke.points[i], to = stroke.points[(i + 1) % n];
        const float piece = (to - from).Length();
        // The division happens only when `piece` exceeds `left`, which is above 0 here, so a
        // segment of no length cannot divide by zero.
        list_.PathLineTo(at(piece > left ? from + (to - from) * (left / piece) : to));
        left -= piece;
      }
    }
    // A partly drawn closed stroke stays open, or ImGui would join its end to its start.
    // PathStroke also empties the path, which the next stroke relies on.
    list_.PathStroke(Packed(color), whole && stroke.closed ? ImDrawFlags_Closed : ImDrawFlags_None,
                     stroke.width * scale);
  }
  for (const engine::LineArt::Dot& dot : art.dots) {
    const ImVec2 c = at(dot.at);
    const float r = dot.radius * scale;
    // Drawn first and 2 canvas units larger, so that it shows as a rim around the dot.
    if (dot.ring.a > 0) list_.AddCircleFilled(c, r + 2 * scale, Packed(Faded(dot.ring, alpha)));
    list_.AddCircleFilled(c, r, Packed(Faded(dot.color, alpha)));
  }
}

void UiPainter::PaintControl(const engine::Selectable& control, const Rect& rect, bool hasImage, float corner,
                             float alpha, float scale) {
  const engine::ControlLook& look = control.look;
  // Toggles and sliders draw a shape of their own, image or not. Other controls get a plain face
  // only when no image serves as one, and the corner chosen for that face then also shapes the
  // tints below.
  if (const auto* toggle = dynamic_cast<const engine::Toggle*>(&control)) {
    PaintToggle(*toggle, rect, alpha);
  } else if (const auto* slider = dynamic_cast<const engine::Slider*>(&control)) {
    PaintSlider(*slider, rect, alpha);
  } else {
    if (!hasImage) {
      corner = rect.height * 0.15f;
      Fill(rect, Faded(look.fill, alpha), corner);
    }
    if (const auto* dropdown = dynamic_cast<const engine::Dropdown*>(&control))
      PaintDropdown(*dropdown, rect, alpha);
    if (const auto* field = dynamic_cast<const engine::InputField*>(&control))
      PaintInputField(*field, rect, alpha);
  }
  // The disabled tint wins over hover and press, so a control that cannot be used does not react
  // to the pointer.
  if (!control.IsInteractable()) {
    Fill(rect, Faded(look.disabledTint, alpha), corner);
  } else if (&control == pointer_.hovered) {
    Fill(rect, Faded(pointer_.pressed ? look.pressTint : look.hoverTint, alpha), corner);
  }
  // Clear of the control's own edge, so that it reads on a face of any colour.
  if (&control == pointer_.selected) {
    // For a ring 2 pixels wide the outline runs 3 pixels outside the control and covers about 2 to
    // 4, leaving a gap as wide as the ring. The corner radius grows by the same 3, which keeps the
    // curves parallel.
    const float width = look.focusRingWidth * scale;
    Outline(Inset(rect, -1.5f * width), Faded(look.focusRing, alpha), width, corner + 1.5f * width);
  }
}

void UiPainter::PaintToggle(const engine::Toggle& toggle, const Rect& rect, float alpha) {
  // The box is a square at the left end, centred in height: a control of 200 by 40 gets a side of
  // 40, less 4.8 at each edge, so 30.4.
  const float side = std::min(rect.width, rect.height);
  const Rect box = Inset({rect.x, rect.y + (rect.height - side) / 2, side, side}, side * 0.12f);
  const engine::ControlLook& look = toggle.look;
  Fill(box, Faded(look.fill, alpha), side * 0.1f);
  Outline(box, Faded(look.edge, alpha), 1, side * 0.1f);
  if (!toggle.isOn()) return;
  const ImVec2 tick[] = {Point({box.x + box.width * 0.2f, box.y + box.height * 0.5f}),
                         Point({box.x + box.width * 0.42f, box.y + box.height * 0.25f}),
                         Point({box.x + box.width * 0.8f, box.y + box.height * 0.78f})};
  list_.AddPolyline(tick, 3, Packed(Faded(look.mark, alpha)), ImDrawFlags_None, std::max(2.0f, side * 0.1f));
}

void UiPainter::PaintSlider(const engine::Slider& slider, const Rect& rect, float alpha) {
  const float barHeight = rect.height * 0.25f;
  const Rect bar{rect.x, rect.y + (rect.height - barHeight) / 2, rect.width, barHeight};
  // The centre of the knob and the end of the marked part of the bar. At a value of 0 the knob is
  // centred on the left edge and sticks out by its radius.
  const float at = rect.x + rect.width * slider.normalizedValue();
  const engine::ControlLook& look = slider.look;
  Fill(bar, Faded(look.fill, alpha), barHeight / 2);
  Fill({bar.x, bar.y, at - bar.x, bar.height}, Faded(look.mark, alpha), barHeight / 2);
  const float radius = rect.height * 0.4f;
  list_.AddCircleFilled(Point({at, rect.y + rect.height / 2}), radius, Packed(Faded(look.text, alpha)));
}

void UiPainter::PaintDropdown(const engine::Dropdown& dropdown, const Rect& rect, float alpha) {
  const float pad = rect.height * 0.3f;
  // A caption text component is an element of its own and draws itself. The width leaves one pad
  // at the left and two at the right, so the words end just where the arrow begins.
  if (!dropdown.captionText && !dropdown.options().empty())
    PaintText(dropdown.options()[static_cast<size_t>(dropdown.value())],
              {rect.x + pad, rect.y, rect.width - 3 * pad, rect.height}, Faded(dropdown.look.text, alpha),
              rect.height * 0.5f, engine::TextAlignment::MiddleLeft);
  // An arrow at the right end, pointing down while closed and up while open.
  const float half = rect.height * 0.15f;
  const float cx = rect.xMax() - pad - half, cy = rect.y + rect.height / 2;
  // With y up, a negative `tip` points down. The base lies half as far on the other side of the
  // middle, so the arrow turns over with the sign alone.
  const float tip = dropdown.isExpanded() ? half : -half;
  list_.AddTriangleFilled(Point({cx - half, cy - tip / 2}), Point({cx + half, cy - tip / 2}),
                          Point({cx, cy + tip}), Packed(Faded(dropdown.look.text, alpha)));
}

void UiPainter::PaintInputField(const engine::InputField& field, const Rect& rect, float alpha) {
  const float pixels = rect.height * 0.55f;
  const float pad = rect.height * 0.25f;
  const ImVec2 clipMin = TopLeft(rect), clipMax = BottomRight(rect);
  // Intersected with the clip already in force, and popped at the end so that later elements are
  // not cut to this field.
  list_.PushClipRect(clipMin, clipMax, true);
  const ImVec2 size = font_.CalcTextSizeA(pixels, FLT_MAX, 0, field.text().c_str());
  // Long text scrolls left so that its end, where typing happens, stays in view.
  const float room = rect.width - 2 * pad;
  // With room for 200 pixels and text 260 wide, the text starts 60 further left and its end stays
  // one pad from the right edge. Shorter text does not move.
  const float x = rect.x + pad - std::max(0.0f, size.x - room);
  // AddText wants the top left corner with y down. The text's top is half its height above the
  // field's middle: for a field 40 high and text of 22, that is 31 above the lower edge.
  const ImVec2 at{x, screenHeight_ - (rect.y + (rect.height + pixels) / 2)};
  list_.AddText(&font_, pixels, at, Packed(Faded(field.look.text, alpha)), field.text().c_str());
  // The blink has a period of one second, shown in the first half. It follows the painter's clock,
  // so typing does not restart it.
  const bool caretShown = std::fmod(seconds_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (field.isFocused() && caretShown)
    list_.AddLine({at.x + size.x + 1, at.y}, {at.x + size.x + 1, at.y + pixels},
                  Packed(Faded(field.look.mark, alpha)), 2);
  list_.PopClipRect();
}

void UiPainter::PaintLists(const std::vector<engine::Dropdown*>& open) {
  for (const engine::Dropdown* dropdown : open) {
    const Rect control = engine::ScreenRect(dropdown->gameObject());
    // The same layout answers which row the pointer is on, so a change to the rows belongs there
    // and not here.
    const auto rows = DropdownListRows(control, dropdown->options().size(), screenHeight_);
    const engine::Text* caption = dropdown->captionText.get();
    const engine::Canvas* canvas = dropdown->GetComponentInParent<engine::Canvas>(true);
    // Entries match the caption's size on screen; without a caption or a canvas they take half the
    // control's height.
    const float pixels = caption && canvas ? static_cast<float>(caption->fontSize) * canvas->scaleFactor()
                                           : control.height * 0.5f;
    const engine::ControlLook& look = dropdown->look;
    // Opaque, so that the words beneath do not show through the entries.
    const Color fill{look.fill.r, look.fill.g, look.fill.b, 1};
    for (size_t i = 0; i < rows.size(); ++i) {
      Fill(rows[i], fill);
      // The tints stack on the opaque fill, so the chosen row still shows its mark while the
      // pointer is over it.
      if (static_cast<int>(i) == dropdown->value()) Fill(rows[i], Faded(look.mark, 0.35f));
      if (rows[i].Contains(pointer_.position)) Fill(rows[i], look.hoverTint);
      const float pad = rows[i].height * 0.3f;
      PaintText(dropdown->options()[i], {rows[i].x + pad, rows[i].y, rows[i].width - 2 * pad, rows[i].height},
                look.text, pixels, engine::TextAlignment::MiddleLeft);
    }
    if (!rows.empty()) {
      const Rect& first = rows.front();
      const Rect& last = rows.back();
      // Either the first or the last row can be the lower one, depending on which way the list
      // opens. Rows 30 high at y = 70, 40 and 10 give a bottom of 10 and a height of 100 - 10 =
      // 90.
      const float bottom = std::min(first.y, last.y);
      Outline({first.x, bottom, first.width, std::max(first.yMax(), last.yMax()) - bottom}, look.edge, 1);
    }
  }
}

void UiPainter::PaintText(const std::string& text, const Rect& rect, Color color, float pixels,
                          engine::TextAlignment alignment, Color shadow) {
  if (text.empty() || pixels <= 0 || color.a <= 0) return;
  const engine::FittedText fitted = engine::FitText(text, {rect.width, rect.height}, pixels, metrics_);
  // The size that fitting settled on, not the one asked for, sets line height, widths and shadow
  // from here on.
  const float size = fitted.pixels;
  // Relies on the order of the alignment values, three columns to each row: value 5 gives column 2
  // and row 1, so right and middle. Reordering the enum would move text.
  const auto kind = static_cast<int>(alignment);
  const int column = kind % 3, row = kind / 3;  // left, centre, right; upper, middle, lower
  const float blockHeight = size * static_cast<float>(fitted.lines.size());
  // From here y runs down. In a rectangle 100 high, two lines of 20 make a block of 40, which
  // starts 30 below the top when centred.
  const float top = screenHeight_ - rect.yMax();
  float y = row == 0   ? top
            : row == 1 ? top + (rect.height - blockHeight) / 2
                       : top + rect.height - blockHeight;
  for (const std::string_view line : fitted.lines) {
    const float width = metrics_.Width(line, size);
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - width) / 2
                                  : rect.xMax() - width;
    if (shadow.a > 0) {
      // Six hundredths of the text size but at least one pixel: 2.4 at size 40 and 1 at size 10.
      // The shadow is drawn before the line, so the words lie on top.
      const float drop = std::max(1.0f, size * 0.06f);
      list_.AddText(&font_, size, {x + drop, y + drop}, Packed(shadow), line.data(), line.data() + line.size());
    }
    list_.AddText(&font_, size, {x, y}, Packed(color), line.data(), line.data() + line.size());
    y += size;
  }
}

// True means the icon stands in for the image's fill and border; false, for a sprite name not
// known here, makes PaintElement draw those.
bool UiPainter::PaintIcon(const engine::Image& image, const Rect& rect, float alpha) {
  const std::string& sprite = image.sprite;
  const float size = std::min(rect.width, rect.height);
  const ImVec2 c(rect.x + rect.width / 2, screenHeight_ - (rect.y + rect.height / 2));
  // Icons are drawn in a centred square on the shorter side, with coordinates from -1 to 1, so
  // they keep their shape in a rectangle of any proportions.
  const float r = size / 2;
  // ImGui's y runs down: a point `dy` below the middle is at c.y + dy.
  const auto at = [&](float dx, float dy) { return ImVec2(c.x + dx * r, c.y + dy * r); };
  const ImU32 ink = Packed(Faded(image.color, alpha));
  // The coin and the diamond take nothing from the image's colour, not even its alpha; only the
  // element's opacity fades them.
  if (sprite == engine::icons::kCoin) {
    // A gold disc with a darker rim and a bright glint.
    list_.AddCircleFilled(c, r, Packed(Faded(kCoinRim, alpha)));
    list_.AddCircleFilled(c, r * 0.8f, Packed(Faded(kCoinFace, alpha)));
    list_.AddCircleFilled(at(-0.3f, -0.3f), r * 0.18f, Packed(Faded(kGlint, alpha)));
    return true;
  }
  if (sprite == engine::icons::kDiamond) {
    // A cut stone: a wide crown over a pointed pavilion.
    list_.AddQuadFilled(at(-0.55f, -0.8f), at(0.55f, -0.8f), at(1, -0.25f), at(-1, -0.25f),
                        Packed(Faded(kDiamondCrown, alpha)));
    list_.AddTriangleFilled(at(-1, -0.25f), at(1, -0.25f), at(0, 1), Packed(Faded(kDiamondPavilion, alpha)));
    return true;
  }
  // The others are drawn in the image's colour, as words are.
  if (sprite == engine::icons::kPlay) {
    list_.AddTriangleFilled(at(-0.5f, -0.75f), at(0.75f, 0), at(-0.5f, 0.75f), ink);
    return true;
  }
  if (sprite == engine::icons::kBack) {
    // A head and a shaft.
    list_.AddTriangleFilled(at(-0.85f, 0), at(-0.1f, -0.65f), at(-0.1f, 0.65f), ink);
    list_.AddRectFilled(at(-0.2f, -0.2f), at(0.8f, 0.2f), ink);
    return true;
  }
  if (sprite == engine::icons::kOptions) {
    // A ring with eight teeth.
    list_.AddCircle(c, r * 0.5f, ink, 0, r * 0.34f);
    // The ring covers 0.5 plus or minus 0.17, so 0.33 to 0.67 of the radius. The teeth start at
    // 0.6, inside it, so no gap shows between them.
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
      const float angle = static_cast<float>(i) * 2 * engine::kPi / kTeeth;
      const float ca = std::cos(angle), sa = std::sin(angle);
      // Turns a point given along and across the tooth to the tooth's angle. For i = 2 the angle
      // is a quarter turn, and (0.95, 0) lands at (0, 0.95), straight below the middle.
      const auto tooth = [&](float along, float across) {
        return at(ca * along - sa * across, sa * along + ca * across);
      };
      list_.AddQuadFilled(tooth(0.6f, -0.16f), tooth(0.95f, -0.12f), tooth(0.95f, 0.12f), tooth(0.6f, 0.16f), ink);
    }
    return true;
  }
  if (sprite == engine::icons::kGarage) {
    // A roof over two walls and a shutter door.
    const ImVec2 roof[] = {at(-0.88f, -0.25f), at(0, -0.85f), at(0.88f, -0.25f)};
    list_.AddPolyline(roof, 3, ink, ImDrawFlags_None, r * 0.16f);
    list_.AddRectFilled(at(-0.75f, -0.3f), at(-0.6f, 0.85f), ink);
    list_.AddRectFilled(at(0.6f, -0.3f), at(0.75f, 0.85f), ink);
    // Each slat is 0.16 high and they start 0.3 apart, which leaves gaps of 0.14 that read as a
    // shutter.
    for (const float y : {0.05f, 0.35f, 0.65f}) list_.AddRectFilled(at(-0.45f, y), at(0.45f, y + 0.16f), ink);
    return true;
  }
  if (sprite == engine::icons::kLock) {
    // A shackle over a body with a keyhole.
    list_.PathArcTo(at(0, -0.3f), r * 0.38f, engine::kPi, 2 * engine::kPi, 12);
    // With y down, the angles from pi to 2 pi run over the top from left to right. The arc ends at
    // 0.38 to either side, the middle of the two legs drawn next (0.3 to 0.46).
    list_.PathStroke(ink, ImDrawFlags_None, r * 0.17f);
    list_.AddRectFilled(at(-0.46f, -0.32f), at(-0.3f, 0.05f), ink);
    list_.AddRectFilled(at(0.3f, -0.32f), at(0.46f, 0.05f), ink);
    list_.AddRectFilled(at(-0.7f, 0), at(0.7f, 0.9f), ink, r * 0.12f);
    // A darker shade of the image's own colour, since the body is already drawn in that colour.
    list_.AddCircleFilled(at(0, 0.38f), r * 0.14f, Packed(Faded(Darker(image.color, 0.3f), alpha)));
    return true;
  }
  return false;
}

void UiPainter::Fill(const Rect& rect, Color color, float rounding) {
  // Callers need not check for empty shapes: a slider at 0 or an image with a fill amount of 0
  // simply draws nothing.
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  list_.AddRectFilled(TopLeft(rect), BottomRight(rect), Packed(color), rounding);
}

void UiPainter::Outline(const Rect& rect, Color color, float thickness, float rounding) {
  if (color.a <= 0 || thickness <= 0) return;
  // Without ImGui's soft edge: an edge line is straight but at the corners, and its soft edge's thin
  // triangles round every panel and button cost the software renderer more than the line itself.
  const ImDrawListFlags flags = list_.Flags;
  list_.Flags &= ~ImDrawListFlags_AntiAliasedLines;
  list_.AddRect(TopLeft(rect), BottomRight(rect), Packed(color), rounding, ImDrawFlags_None, thickness);
  // The list is shared with the ticks, strokes and carets, which keep their soft edges only if the
  // flags are put back.
  list_.Flags = flags;
}

}  // namespace backends
