#pragma once
// The root of one interface tree. A canvas covers the whole screen; its parts are the active
// objects below it, laid out by their RectTransforms and drawn in hierarchy order. Canvases draw
// by sort order (ties in hierarchy order), and a canvas below another is drawn and hit-tested as
// its own tree. Disabling a canvas hides it and every canvas below it.
#include <functional>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

class Canvas final : public Component {
 public:
  int sortOrder = 0;  // higher draws later, on top, and is hit first
  // Scaling with the screen: the interface is authored at referenceResolution and scaled so it
  // matches the screen's width (0), height (1) or a blend between them. Otherwise
  // constantScaleFactor applies at every screen size.
  bool scaleWithScreenSize = true;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's rect size in canvas units: the screen divided by the scale factor.
  Vec2 size() const;
  bool isShown() const;
  // This object and its active descendants in hierarchy order, leaving out nested canvases (they
  // are visited with their own).
  void VisitElements(const std::function<void(GameObject&)>& visit) const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
