#pragma once
// A wheel of the garage shop, on its own control: the catalogue wheel `wheelIndex` at the
// catalogue's price. It shows the price with the price tag or, once owned ("OwnedWheel" + its
// number, for every car), "UNLOCKED" without it, and its fitted mark while the shown car wears it;
// a free wheel is owned at once. A click buys it when it is not owned (with the not-enough-money
// popup, full price, when the balance is short) and fits it to the shown car when it is.
#include <cstdint>
#include <string>

#include "game/customization/KZ_VehicleUpgrade_WheelManager.hpp"
#include "game/customization/price_tag.hpp"
#include "platform/engine/engine.hpp"

class KZ_UIModificationWheel : public customization::UnlockableItem {
 public:
  int32_t wheelIndex = 0;

  // The catalogue's price of wheel `wheelIndex`; 0 with no catalogue or no such wheel.
  int32_t wheelPrice() const;

  void OnFrame() override;
  void OnClick();

 private:
  void Buy();

  engine::Handle<KZ_VehicleUpgrade_WheelManager> shown_;  // read every frame
};

// "OwnedWheel" followed by the wheel number.
std::string OwnedWheelKey(int32_t wheelIndex);
