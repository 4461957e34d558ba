#pragma once
// A body-kit part that can wear the body paint (spoilers and bumpers). Each time it is shown it
// takes the stored body colour at full strength, unlike the darkened body; `index` -1 keeps the
// part's own colour whatever the paint.
#include <cstdint>

#include "platform/engine/engine.hpp"

namespace customization {

class PaintablePart : public engine::Component {
 public:
  // Paints the part (when it has a material number) and stores the colour as the body colour.
  void UpdatePaint(engine::Color newColor);

  void OnEnabled() override;

  engine::Handle<engine::MeshRenderer> bodyRenderer;
  int32_t index = -1;  // which of the renderer's materials takes the paint; -1: never painted
  engine::Color color{0.5f, 0.5f, 0.5f, 1};  // the stored body colour as last read
};

}  // namespace customization
