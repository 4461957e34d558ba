/*
 * Every change passes through one of two routes, setCurrentColor for a whole colour or Write for
 * one channel. Both store first, then recompute the other representation from the members, then
 * raise the events, so listeners see both sides already in step. A write that changes nothing
 * stops before the events, which lets a listener write the same value back without an endless
 * loop.
 */
#include "game/options/ColorPickerr.hpp"

#include <string>

void ColorPickerr::setCurrentColor(engine::Color color) {
  if (engine::SameColor(color, CurrentColor())) return;
  // The fields are set directly because the channel setters would each announce a half-changed
  // colour.
  _red = color.r;
  _green = color.g;
  _blue = color.b;
  _alpha = color.a;
  RGBChanged();
  SendChangedEvent();
}

void ColorPickerr::setR(float value) { Write(_red, value, &ColorPickerr::RGBChanged); }
void ColorPickerr::setG(float value) { Write(_green, value, &ColorPickerr::RGBChanged); }
void ColorPickerr::setB(float value) { Write(_blue, value, &ColorPickerr::RGBChanged); }
void ColorPickerr::setA(float value) { Write(_alpha, value, nullptr); }
void ColorPickerr::setH(float value) { Write(_hue, value, &ColorPickerr::HSVChanged); }
void ColorPickerr::setS(float value) { Write(_saturation, value, &ColorPickerr::HSVChanged); }
void ColorPickerr::setV(float value) { Write(_brightness, value, &ColorPickerr::HSVChanged); }

void ColorPickerr::AssignColor(ColorValues type, float value) {
  switch (type) {
    case ColorValues::R: return setR(value);
    case ColorValues::G: return setG(value);
    case ColorValues::B: return setB(value);
    case ColorValues::A: return setA(value);
    case ColorValues::Hue: return setH(value);
    case ColorValues::Saturation: return setS(value);
    case ColorValues::Value: return setV(value);
  }
}

float ColorPickerr::GetValue(ColorValues type) const {
  switch (type) {
    case ColorValues::R: return _red;
    case ColorValues::G: return _green;
    case ColorValues::B: return _blue;
    case ColorValues::A: return _alpha;
    case ColorValues::Hue: return _hue;
    case ColorValues::Saturation: return _saturation;
    case ColorValues::Value: return _brightness;
  }
  // Reached only by a number outside the enum, such as one cast from an integer.
  engine::Log().Error("ColorPickerr on '" + objectName() + "' has no channel " +
                      std::to_string(static_cast<int32_t>(type)));
  return 0;
}

void ColorPickerr::OnStarted() {
  RGBChanged();
  SendChangedEvent();
}

void ColorPickerr::RGBChanged() {
  const engine::Hsv hsv = engine::RgbToHsv(_red, _green, _blue);
  // Hue is kept as a fraction of a turn while the conversion uses degrees: 180 becomes 0.5, and
  // HSVChanged multiplies it back.
  _hue = hsv.hueDegrees / 360;
  _saturation = hsv.saturation;
  _brightness = hsv.value;
}

// Leaves hue, saturation and value as written: dropping saturation to 0 gives a grey, yet _hue
// survives, so raising saturation again brings back the same hue.
void ColorPickerr::HSVChanged() {
  const engine::Color color = engine::HsvToRgb({_hue * 360, _saturation, _brightness}, _alpha);
  _red = color.r;
  _green = color.g;
  _blue = color.b;
}

void ColorPickerr::SendChangedEvent() {
  onValueChanged.Raise(CurrentColor());
  onHSVChanged.Raise(_hue, _saturation, _brightness);
}

void ColorPickerr::Write(float& channel, float value, void (ColorPickerr::*recompute)()) {
  // An exact comparison, unlike the tolerant one in setCurrentColor, so even tiny slider steps
  // count.
  if (channel == value) return;
  // `channel` refers to one of the members `recompute` reads, so it must be stored first.
  channel = value;
  if (recompute) (this->*recompute)();
  SendChangedEvent();
}
