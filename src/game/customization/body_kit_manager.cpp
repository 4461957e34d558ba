/*
 * Keeps at most one part of a kind switched on by hiding them all and then showing the chosen one.
 * Initialize or DisableAll fills the part list, so one of them has to run before CheckUpgrades or
 * Upgrade can show anything. A part number is a position in that list, so reordering the part
 * objects changes what a stored number means.
 */
#include "game/customization/body_kit_manager.hpp"

#include "game/customization/KZ_VehicleUpgrade_Parts.hpp"
#include "game/customization/mod_keys.hpp"

#include <string>

namespace customization {

template <class Part>
void BodyKitManager<Part>::Initialize() {
  Refresh();
  CheckUpgrades();
}

template <class Part>
void BodyKitManager<Part>::CheckUpgrades() {
  selectedIndex_ = engine().preferences().GetInt(mod_keys::KeyOf(*this, storedKey_), whileAbsent_);
  Show(selectedIndex_);
}

template <class Part>
void BodyKitManager<Part>::Upgrade(int32_t index) {
  selectedIndex_ = index;
  Show(index);
  OnFitted();
  // Stored even when the car has no such part, in which case Show has left every part hidden.
  engine().preferences().SetInt(mod_keys::KeyOf(*this, storedKey_), selectedIndex_);
}

template <class Part>
void BodyKitManager<Part>::DisableAll() {
  Refresh();
  // selectedIndex_ is left alone, so it can name a part while none is shown.
  Show(-1);
}

template <class Part>
void BodyKitManager<Part>::Refresh() {
  parts_.clear();
  // Switched-off parts have to be counted too: leaving out a hidden part 0 would make part 1
  // number 0.
  for (Part* part : gameObject().GetComponentsInChildren<Part>(true)) parts_.emplace_back(part);
}

// Hides every part, then shows `index` when there is such a part (a stored number the car does not
// carry shows none).
template <class Part>
void BodyKitManager<Part>::Show(int32_t index) {
  for (const auto& part : parts_)
    if (part) part->gameObject().SetActive(false);
  if (index < 0) return;
  if (static_cast<size_t>(index) >= parts_.size() || !parts_[static_cast<size_t>(index)]) {
    engine::Log().Warning("'" + objectName() + "' has no part " + std::to_string(index) + "; none is shown");
    return;
  }
  parts_[static_cast<size_t>(index)]->gameObject().SetActive(true);
}

// The member templates are defined in this source file, so a manager for another part type needs
// its own line here to link.
template class BodyKitManager<KZ_VehicleUpgrade_Spoiler>;
template class BodyKitManager<KZ_VehicleUpgrade_Bumper>;
template class BodyKitManager<KZ_VehicleUpgrade_Neon>;
template class BodyKitManager<KZ_VehicleUpgrade_Siren>;

}  // namespace customization
