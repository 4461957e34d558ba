#pragma once
// A picture or a plain coloured panel. fillAmount draws only part of it (a bar, a radial timer).
#include <cmath>
#include <string>

#include "platform/engine/ui/graphic.hpp"

namespace engine {

class Image final : public Graphic {
 public:
  std::string sprite;  // the picture's name; empty for a plain panel of `color`

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
