#pragma once
// A picture or a plain coloured panel. fillAmount draws only part of it (a bar, a radial timer).
// A panel may round its corners and draw an edge line round itself.
#include <cmath>
#include <string>

#include "platform/engine/ui/graphic.hpp"

namespace engine {

class Image final : public Graphic {
 public:
  std::string sprite;  // the picture's name; empty for a plain panel of `color`
  // The panel's frame, in canvas units: no rounding and no edge unless set.
  float cornerRadius = 0;
  float borderWidth = 0;
  Color borderColor = Color::Clear();

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
