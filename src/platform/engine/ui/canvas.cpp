/*
 * Computes a canvas's scale and size from the screen held by UiSystem, and walks the objects that
 * belong to it. Enabling and disabling adds it to and removes it from that same system.
 */
#include "platform/engine/ui/canvas.hpp"

#include <cmath>

#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/ui_system.hpp"

namespace engine {

namespace {

void VisitBelow(Transform& parent, const std::function<void(GameObject&)>& visit) {
  for (Transform* child : parent.children()) {
    GameObject& go = child->gameObject();
    // Skipping here prunes the whole branch, not just this object.
    if (!go.activeInHierarchy() || go.GetComponent<Canvas>()) continue;
    visit(go);
    VisitBelow(*child, visit);
  }
}

}  // namespace

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const UiScreen& screen = engine().Get<UiSystem>().screen();
  // A zero or negative side has no usable logarithm, so the scale falls back to 1, which also
  // keeps size() from dividing by zero.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0)
    return 1;
  // Blending in log space keeps a screen twice as wide and half as tall at the reference scale.
  const float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
  // At 3840x540 against 1920x1080 the logs are 1 and -1; a match of 0.5 blends them to 0, giving a
  // scale of 1.
  return std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  const UiScreen& screen = engine().Get<UiSystem>().screen();
  return Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)} / scaleFactor();
}

bool Canvas::isShown() const {
  if (!isActiveAndEnabled()) return false;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* above = t->gameObject().GetComponent<Canvas>(); above && !above->enabled())
      return false;
  return true;
}

void Canvas::VisitElements(const std::function<void(GameObject&)>& visit) const {
  visit(gameObject());
  VisitBelow(transform(), visit);
}

void Canvas::OnEnabled() { engine().Get<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisabled() {
  // Find can give null, and then there is nothing to be removed from.
  if (UiSystem* ui = engine().Find<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
