#pragma once
// The model behind an on-screen colour chooser: one colour kept both as red, green, blue, alpha and
// as hue, saturation, value, consistent whichever side is written, with two events after every
// real change (the colour first, then hue, saturation and value). Its widgets (the hue bar, the
// saturation/value box) read and write it through the channel operations and listen to the events.
#include "platform/engine/engine.hpp"

enum class ColorValues : int32_t { R = 0, G = 1, B = 2, A = 3, Hue = 4, Saturation = 5, Value = 6 };

class ColorPickerr : public engine::Component {
 public:
  engine::Event<engine::Color> onValueChanged;
  engine::Event<float, float, float> onHSVChanged;  // hue (0..1 of a turn), saturation, value

  engine::Color CurrentColor() const { return {_red, _green, _blue, _alpha}; }
  // A colour within a rounding error of the current one changes nothing.
  void setCurrentColor(engine::Color color);

  float R() const { return _red; }
  float G() const { return _green; }
  float B() const { return _blue; }
  float A() const { return _alpha; }
  float H() const { return _hue; }
  float S() const { return _saturation; }
  float V() const { return _brightness; }
  // Each write of a different value stores it and announces the change; a colour channel
  // recomputes hue, saturation and value, a hue/saturation/value channel the colour (alpha kept),
  // and alpha nothing else.
  void setR(float value);
  void setG(float value);
  void setB(float value);
  void setA(float value);
  void setH(float value);
  void setS(float value);
  void setV(float value);

  // Writes the channel `type` as its property write does; an unknown channel does nothing.
  void AssignColor(ColorValues type, float value);
  // The channel's value; an unknown channel is reported and reads 0.
  float GetValue(ColorValues type) const;

  // Fills hue, saturation and value from the start colour and announces it once.
  void OnStarted() override;

 private:
  void RGBChanged();
  void HSVChanged();
  void SendChangedEvent();
  // Stores `value` in `channel` when it differs, then `recompute` and the announcement.
  void Write(float& channel, float value, void (ColorPickerr::*recompute)());

  float _hue = 0;
  float _saturation = 0;
  float _brightness = 0;
  float _red = 1;
  float _green = 0;
  float _blue = 0;
  float _alpha = 1;
};
