/*
 * Switches a shop item between its price and its owned words. An UnlockableItem looks up its label
 * and tag image once at start, and ShowUnlocked then passes both to ShowPriceTag on each refresh.
 */
#include "game/customization/price_tag.hpp"

#include <string>

#include "game/customization/fitted_mark.hpp"
#include "game/hud/label_text.hpp"
#include "platform/localization/localization.hpp"

void ShowPriceTag(engine::Text* label, engine::Image* tag, bool owned, std::string_view ownedKey, int32_t price) {
  // Tag and ownership must be opposites, so equal values mean the image is out of date: owned with
  // the tag still on switches it off.
  if (tag && tag->enabled() == owned) tag->setEnabled(!owned);
  if (owned) {
    localization::Show(label, {ownedKey});
  } else {
    ShowText(label, std::to_string(price));
  }
}

engine::Image* FindTagAbove(const engine::Text* label) {
  return label ? label->GetComponentInParent<engine::Image>(true) : nullptr;
}

namespace customization {

void UnlockableItem::OnStarted() {
  engine::Text* label = GetComponentInChildren<engine::Text>(true);
  priceLabel = label;
  priceImage = FindTagAbove(label);
}

void UnlockableItem::ShowUnlocked(bool owned, bool fitted, int32_t price) const {
  ShowPriceTag(priceLabel.get(), priceImage.get(), owned, "garage.unlocked", price);
  ShowFittedMark(fittedMark, owned && fitted);
}

}  // namespace customization
