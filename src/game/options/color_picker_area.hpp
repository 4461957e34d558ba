#pragma once
// The drawn parts of the colour picker, each a rect of the interface that shows its colours as a
// grid of coloured images and sets the picker from the point a press or a drag lands on:
//   ColorPickerHueBar   hue across, at full saturation and value; a marker at the picker's hue
//   ColorPickerSVBox    saturation across and value up, at the picker's hue; a marker at both
// Each needs an image of its own on its object, which the pointer lands on (the cells and the
// marker let it through). The cells are built when the part is created.
#include <optional>
#include <vector>

#include "game/options/ColorPickerr.hpp"
#include "platform/engine/engine.hpp"

class ColorPickerArea : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::DragHandler {
 public:
  engine::Handle<ColorPickerr> picker;

  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;

  // The cells in order, row by row from the bottom, left to right.
  const std::vector<engine::Handle<engine::Image>>& cells() const { return cells_; }
  engine::Image* marker() const { return marker_.get(); }

 protected:
  // The grid: columns across, rows up.
  virtual int Columns() const = 0;
  virtual int Rows() const = 0;
  // Sets the picker from the point picked, 0..1 across and up.
  virtual void Pick(ColorPickerr& model, engine::Vec2 fraction) = 0;
  // Colours cell (column, row) and returns where the marker goes (0..1 across and up) for the
  // picker's hue, saturation and value.
  virtual engine::Color CellColor(int column, int row, float hue, float saturation, float value) const = 0;
  virtual engine::Vec2 MarkerAt(float hue, float saturation, float value) const = 0;

 private:
  void Listen();
  void PickAt(engine::Vec2 screenPosition);
  void ShowPicker(float hue, float saturation, float value);
  engine::Image& AddPart(const char* name, engine::Vec2 anchorMin, engine::Vec2 anchorMax);

  std::vector<engine::Handle<engine::Image>> cells_;
  engine::Handle<engine::Image> marker_;
  std::optional<float> paintedHue_;  // the hue the cells show
  engine::SubscriptionId subscription_ = 0;
};

class ColorPickerHueBar final : public ColorPickerArea {
 protected:
  int Columns() const override { return 36; }
  int Rows() const override { return 1; }
  void Pick(ColorPickerr& model, engine::Vec2 fraction) override;
  engine::Color CellColor(int column, int row, float hue, float saturation, float value) const override;
  engine::Vec2 MarkerAt(float hue, float saturation, float value) const override;
};

class ColorPickerSVBox final : public ColorPickerArea {
 protected:
  int Columns() const override { return 16; }
  int Rows() const override { return 16; }
  void Pick(ColorPickerr& model, engine::Vec2 fraction) override;
  engine::Color CellColor(int column, int row, float hue, float saturation, float value) const override;
  engine::Vec2 MarkerAt(float hue, float saturation, float value) const override;
};
