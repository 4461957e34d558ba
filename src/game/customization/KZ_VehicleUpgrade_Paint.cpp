/*
 * Carries the body colour from the preferences to the renderer's material and back. The manager
 * gathers its paint components afresh before each pass, then each component darkens the colour for
 * show and stores it undarkened. Storing the raw colour matters: it is darkened again whenever it
 * is shown, so a stored shade would grow darker with each Initialize.
 */
#include "game/customization/KZ_VehicleUpgrade_Paint.hpp"

#include "game/customization/body_color.hpp"
#include "game/customization/material_slot.hpp"

using customization::StoredBodyColor;

void KZ_VehicleUpgrade_Paint::OnEnabled() {
  color = StoredBodyColor(*this);
  // A stored red component of 1 shows as 0.7 here but as 0.75 after UpdatePaint, so the call that
  // ran last decides the look.
  if (bodyRenderer) customization::SetMaterialColor(*bodyRenderer, index, color * kEnabledShade);
}

void KZ_VehicleUpgrade_Paint::UpdatePaint(engine::Color newColor) {
  if (bodyRenderer) customization::SetMaterialColor(*bodyRenderer, index, newColor * kPaintedShade);
  customization::StoreBodyColor(*this, newColor);
}

// A second call on the same holder finds the manager, the child and its component, and adds
// nothing.
KZ_VehicleUpgrade_Paint& KZ_VehicleUpgrade_PaintManager::AddTo(engine::GameObject& holder) {
  if (!holder.GetComponent<KZ_VehicleUpgrade_PaintManager>()) holder.AddComponent<KZ_VehicleUpgrade_PaintManager>();
  engine::Transform* child = holder.transform().Find("Paint_1");
  if (!child) {
    engine::GameObject& made = holder.engine().CreateObject("Paint_1", &holder.scene());
    made.transform().SetParent(&holder.transform(), false);
    child = &made.transform();
  }
  if (auto* existing = child->gameObject().GetComponent<KZ_VehicleUpgrade_Paint>()) return *existing;
  return child->gameObject().AddComponent<KZ_VehicleUpgrade_Paint>();
}

void KZ_VehicleUpgrade_PaintManager::Refresh() {
  paints.clear();
  for (KZ_VehicleUpgrade_Paint* paint : gameObject().GetComponentsInChildren<KZ_VehicleUpgrade_Paint>(true))
    paints.emplace_back(paint);
}

void KZ_VehicleUpgrade_PaintManager::Initialize() {
  Refresh();
  for (const auto& paint : paints)
    if (paint) paint->UpdatePaint(StoredBodyColor(*paint));
}

void KZ_VehicleUpgrade_PaintManager::Paint(engine::Color newColor) {
  Refresh();
  for (const auto& paint : paints)
    if (paint) paint->UpdatePaint(newColor);
}
