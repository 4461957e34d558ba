/*
 * Builds a grid of coloured cells and a marker as child objects, then keeps them in step with the
 * picker model. A press or drag becomes a fraction of the part's screen rect, which the subclass
 * writes to the model. The marker is not moved there: it follows when the model reports the change
 * through onHSVChanged.
 */
#include "game/options/color_picker_area.hpp"

#include <string>

namespace {

constexpr float kMarkerSize = 10;  // canvas units
constexpr engine::Color kMarkerColor = engine::Color::White();

// The middle of cell `index` of `count`, 0..1.
float CellMiddle(int index, int count) { return (static_cast<float>(index) + 0.5f) / static_cast<float>(count); }

}  // namespace

void ColorPickerArea::OnCreated() {
  if (!GetComponent<engine::Image>())
    engine::Log().Error(std::string("The colour picker part '") + objectName() +
                        "' has no image of its own, so the pointer cannot pick on it");
  // Floats, because column / columns in integers would be 0 for every cell. Columns() and Rows()
  // are pure virtual here, so the grid cannot be built in this class's constructor.
  const float columns = static_cast<float>(Columns()), rows = static_cast<float>(Rows());
  // ShowPicker relies on this row-by-row order: column 3 of row 2 in a 16-wide grid is cell 2 * 16
  // + 3 = 35.
  for (int row = 0; row < Rows(); ++row)
    for (int column = 0; column < Columns(); ++column)
      cells_.emplace_back(&AddPart("Cell", {column / columns, row / rows}, {(column + 1) / columns, (row + 1) / rows}));
  engine::Image& marker = AddPart("Marker", {0, 0}, {0, 0});
  marker.color = kMarkerColor;
  marker_ = &marker;
}

void ColorPickerArea::OnEnabled() { Listen(); }
// The picker may be wired after the part was added (and enabled); it is listened to from the start.
void ColorPickerArea::OnStarted() { Listen(); }

void ColorPickerArea::Listen() {
  ColorPickerr* model = picker.get();
  // Enabling and starting both come here; a nonzero id means the part already listens.
  if (!model || subscription_ != 0) return;
  subscription_ = model->onHSVChanged.Subscribe([this](float h, float s, float v) { ShowPicker(h, s, v); });
  // The event tells only of later changes, so the current values are shown at once, including any
  // set while the part was disabled.
  ShowPicker(model->H(), model->S(), model->V());
}

void ColorPickerArea::OnDisabled() {
  // The callback holds a bare `this`, so it must not outlive the part; the cleared id lets the
  // next enable subscribe again.
  if (ColorPickerr* model = picker.get()) model->onHSVChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

void ColorPickerArea::OnPointerDown(const engine::PointerEventData& event) { PickAt(event.position); }
void ColorPickerArea::OnDrag(const engine::PointerEventData& event) { PickAt(event.position); }

void ColorPickerArea::PickAt(engine::Vec2 screenPosition) {
  ColorPickerr* model = picker.get();
  const engine::Rect rect = engine::ScreenRect(gameObject());
  if (!model || rect.width <= 0 || rect.height <= 0) return;
  // A drag past the edge holds the end value: with the rect at x 100 and 200 wide, a pointer at
  // 350 gives 1.25, held at 1.
  Pick(*model, {engine::Clamp01((screenPosition.x - rect.x) / rect.width),
                engine::Clamp01((screenPosition.y - rect.y) / rect.height)});
}

void ColorPickerArea::ShowPicker(float hue, float saturation, float value) {
  // The cells show shades of the hue only: a drag over saturation and value moves just the marker.
  if (paintedHue_ != hue) {
    // paintedHue_ starts empty, which differs from any hue, so the first call always paints.
    paintedHue_ = hue;
    for (int row = 0; row < Rows(); ++row)
      for (int column = 0; column < Columns(); ++column)
        if (engine::Image* cell = cells_[static_cast<size_t>(row * Columns() + column)].get())
          cell->color = CellColor(column, row, hue, saturation, value);
  }
  engine::Image* marker = marker_.get();
  auto* rect = marker ? marker->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  rect->anchorMin = rect->anchorMax = MarkerAt(hue, saturation, value);
}

engine::Image& ColorPickerArea::AddPart(const char* name, engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
  engine::GameObject& part = engine().CreateObject(name, &gameObject().scene());
  part.transform().SetParent(&transform(), false);
  auto& rect = part.AddComponent<engine::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  const bool point = anchorMin.x == anchorMax.x && anchorMin.y == anchorMax.y;
  // Equal anchors span no area, so the marker needs a size of its own; a cell fills the span
  // between its anchors.
  rect.sizeDelta = point ? engine::Vec2{kMarkerSize, kMarkerSize} : engine::Vec2{0, 0};
  auto& image = part.AddComponent<engine::Image>();
  image.raycastTarget = false;
  return image;
}

void ColorPickerHueBar::Pick(ColorPickerr& model, engine::Vec2 fraction) { model.setH(fraction.x); }

engine::Color ColorPickerHueBar::CellColor(int column, int, float, float, float) const {
  // The middle of the first of 36 columns is 0.5 / 36 * 360 = 5 degrees, of the last 355.
  return engine::HsvToRgb({CellMiddle(column, Columns()) * 360, 1, 1});
}

engine::Vec2 ColorPickerHueBar::MarkerAt(float hue, float, float) const { return {hue, 0.5f}; }

void ColorPickerSVBox::Pick(ColorPickerr& model, engine::Vec2 fraction) {
  model.setS(fraction.x);
  model.setV(fraction.y);
}

engine::Color ColorPickerSVBox::CellColor(int column, int row, float hue, float, float) const {
  // The model's hue is a 0..1 fraction, while HsvToRgb takes degrees.
  return engine::HsvToRgb({hue * 360, CellMiddle(column, Columns()), CellMiddle(row, Rows())});
}

engine::Vec2 ColorPickerSVBox::MarkerAt(float, float saturation, float value) const {
  return {saturation, value};
}
