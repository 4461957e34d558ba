/*
 * Keeps the car's decal slots in step with the design numbers in the preferences. The manager
 * gathers the slots and either has each one load its stored design or changes the one at
 * `selectedIndex`. Every change of material ends in ShowWithoutSave; UpdateDecal and ClearDecal
 * add the write to the preferences.
 */
#include "game/customization/KZ_VehicleUpgrade_Decal.hpp"

#include <string>

#include "game/customization/mod_keys.hpp"

KZ_VehicleUpgrade_DecalManager* KZ_VehicleUpgrade_Decal::decalManager() {
  // An empty handle is looked up again on the next call, so a manager missing at first can still
  // be found later.
  if (!_decalManager) _decalManager = GetComponentInParent<KZ_VehicleUpgrade_DecalManager>(true);
  return _decalManager.get();
}

engine::MeshRenderer* KZ_VehicleUpgrade_Decal::decalRenderer() {
  if (!_decalRenderer) _decalRenderer = GetComponentInChildren<engine::MeshRenderer>();
  return _decalRenderer.get();
}

void KZ_VehicleUpgrade_Decal::Initialize() {
  // A slot that was never stored reads as -1 and shows the empty material.
  lastSelected = engine().preferences().GetInt(mod_keys::KeyOf(*this, objectName()), -1);
  KZ_VehicleUpgrade_DecalManager* manager = decalManager();
  if (lastSelected == -1 || !manager) {
    ClearDecalWithoutSave();
    return;
  }
  if (auto design = manager->Design(lastSelected)) {
    UpdateDecal(std::move(design));
    return;
  }
  // The stored number is left alone: with 10 designs, a stored 12 shows nothing but stays 12.
  engine::Log().Warning("Decal slot '" + objectName() + "': there is no decal design " +
                        std::to_string(lastSelected) + "; the slot shows none");
  ClearDecalWithoutSave();
}

void KZ_VehicleUpgrade_Decal::UpdateDecal(std::shared_ptr<engine::Material> mat) {
  ShowWithoutSave(std::move(mat));
  // The number comes from `lastSelected`, not from `mat`, so callers must set that field before
  // calling.
  engine().preferences().SetInt(mod_keys::KeyOf(*this, objectName()), lastSelected);
}

void KZ_VehicleUpgrade_Decal::ClearDecal() {
  // `lastSelected` is not touched here; SetDecalMaterial resets it before the call.
  engine().preferences().SetInt(mod_keys::KeyOf(*this, objectName()), -1);
  ClearDecalWithoutSave();
}

void KZ_VehicleUpgrade_Decal::ClearDecalWithoutSave() {
  KZ_VehicleUpgrade_DecalManager* manager = decalManager();
  ShowWithoutSave(manager ? manager->nullMaterial : nullptr);
}

void KZ_VehicleUpgrade_Decal::ShowWithoutSave(std::shared_ptr<engine::Material> mat) {
  if (engine::MeshRenderer* renderer = decalRenderer()) renderer->setSharedMaterial(std::move(mat));
}

std::shared_ptr<engine::Material> KZ_VehicleUpgrade_DecalManager::Design(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= materials.size()) return nullptr;
  // An empty entry in the list also gives null, which callers treat like a number out of range.
  return materials[static_cast<size_t>(index)];
}

KZ_VehicleUpgrade_Decal* KZ_VehicleUpgrade_DecalManager::SelectedSlot() const {
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= decal.size()) return nullptr;
  return decal[static_cast<size_t>(selectedIndex)].get();
}

void KZ_VehicleUpgrade_DecalManager::Refresh() {
  // Without the clear, each refresh would append the same slots again.
  decal.clear();
  for (KZ_VehicleUpgrade_Decal* slot : gameObject().GetComponentsInChildren<KZ_VehicleUpgrade_Decal>(true))
    decal.emplace_back(slot);
}

void KZ_VehicleUpgrade_DecalManager::Initialize() {
  Refresh();
  for (const auto& slot : decal)
    if (slot) slot->Initialize();
}

void KZ_VehicleUpgrade_DecalManager::DisableAll() {
  Refresh();
  // Stored numbers and `lastSelected` survive this, so a later Initialize brings the designs back.
  for (const auto& slot : decal)
    if (slot) slot->ClearDecalWithoutSave();
}

void KZ_VehicleUpgrade_DecalManager::SetDecalMaterial(int32_t index) {
  // The slot list is rebuilt first because SelectedSlot indexes into it.
  Refresh();
  KZ_VehicleUpgrade_Decal* selected = SelectedSlot();
  if (!selected) {
    engine::Log().Warning("'" + objectName() + "' has no decal slot " + std::to_string(selectedIndex));
    return;
  }
  KZ_VehicleUpgrade_Decal& slot = *selected;
  // -1 is handled before the lookup, since Design returns null for it and the request would end in
  // the warning below.
  if (index == -1) {
    slot.lastSelected = -1;
    slot.ClearDecal();
    return;
  }
  auto design = Design(index);
  if (!design) {
    engine::Log().Warning("'" + objectName() + "' has no decal design " + std::to_string(index));
    return;
  }
  // Set only once the design is known to exist, so a bad number leaves the slot as it was.
  slot.lastSelected = index;
  slot.UpdateDecal(std::move(design));
}
