#pragma once
// The price tag of a paint, wheel or upgrade item: while the item can be bought its tag image shows
// with the price on the label; once owned (or maxed) the tag image is switched off (the label on it
// stays) and the label says so. Each is written only when it differs, as the items refresh every
// frame.
#include <cstdint>
#include <string_view>

#include "platform/engine/engine.hpp"

// `ownedKey` names the words an owned item shows in the string tables.
void ShowPriceTag(engine::Text* label, engine::Image* tag, bool owned, std::string_view ownedKey, int32_t price);
// The first image on the label's object or above it.
engine::Image* FindTagAbove(const engine::Text* label);

namespace customization {

// A paint or wheel item: it finds its tag when it starts, the first label on its object or below
// it and the first image on that label's object or above it, and shows "UNLOCKED" once owned, with
// its fitted mark while the shown car also wears it.
class UnlockableItem : public engine::Component {
 public:
  engine::Handle<engine::GameObject> fittedMark;  // optional

  void OnStarted() override;

 protected:
  void ShowUnlocked(bool owned, bool fitted, int32_t price) const;

 private:
  engine::Handle<engine::Text> priceLabel;
  engine::Handle<engine::Image> priceImage;
};

}  // namespace customization
