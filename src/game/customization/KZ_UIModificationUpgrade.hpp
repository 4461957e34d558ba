#pragma once
// An upgrade level of the garage shop, on its own control: raises the shown car's engine
// (`Speed`), handling or brake level by one for `upgradePrice` coins a level. Every frame it shows
// the price with the price tag, or "UPGRADED" without it once the level is 5. A click buys a level
// when the balance covers it and the level is below 5; otherwise nothing happens (no popup).
#include <cstdint>

#include "platform/engine/engine.hpp"

class KZ_ModApplier;

enum class UpgradeClass : int32_t { Speed = 0, Handling = 1, Brake = 2 };

class KZ_UIModificationUpgrade : public engine::Component {
 public:
  UpgradeClass upgradeClass = UpgradeClass::Speed;
  engine::Handle<KZ_ModApplier> applier;  // the shown car's, found whenever the item is enabled
  int32_t upgradePrice = 0;               // coins, every level the same
  bool fullyUpgraded = false;
  engine::Handle<engine::Text> priceLabel;

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnClick();

 private:
  void Buy();
  // The upgrade manager's mirror of the level of upgradeClass; 0 without an applier or manager.
  int32_t MirroredLevel() const;

  engine::Handle<engine::Image> priceImage;
};
