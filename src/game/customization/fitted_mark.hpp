#pragma once
// The mark on a garage item that the shown car wears: shown while the item is owned and fitted, so
// the player tells the fitted item (NONE included) from the others owned.
#include "platform/engine/engine.hpp"

namespace customization {

inline void ShowFittedMark(const engine::Handle<engine::GameObject>& mark, bool fitted) {
  if (engine::GameObject* shown = mark.get()) shown->SetActive(fitted);
}

}  // namespace customization
