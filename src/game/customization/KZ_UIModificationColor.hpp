#pragma once
// A paint of the garage shop, on its own control. Every frame it shows its price with the price tag
// or, once owned ("OwnedColor" + its number, for every car), "UNLOCKED" without it, and its fitted
// mark while the shown car's stored body colour is its colour; a free paint is owned on its first
// frame. A click buys it when it is not owned (with the not-enough-money popup, full price, when the
// balance is short) and paints the shown car when it is.
#include <cstdint>

#include "game/customization/KZ_VehicleUpgrade_Paint.hpp"
#include "game/customization/pickedColor.hpp"
#include "game/customization/price_tag.hpp"
#include "platform/engine/engine.hpp"

class KZ_UIModificationColor : public customization::UnlockableItem {
 public:
  int32_t colorIndex = 0;  // the paint number of _pickedColor, set when the item starts
  pickedColor _pickedColor = pickedColor::Orange;
  int32_t colorPrice = 0;  // coins; 0 or less makes the paint free
  bool unlocked = false;

  void OnStarted() override;
  void OnFrame() override;
  void OnClick();

 private:
  void Buy();
  bool Fitted();

  engine::Handle<KZ_VehicleUpgrade_PaintManager> shown_;  // what Fitted reads every frame
};

// "OwnedColor" followed by the paint number.
std::string OwnedColorKey(int32_t colorIndex);
