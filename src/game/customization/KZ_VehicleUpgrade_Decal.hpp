#pragma once
// Decals: the decal manager holds the car's decal designs (`materials`, a position there is a design
// number) and the material of an empty slot; each decal slot shows one design on its renderer and
// keeps the design number under the car's name followed by the slot's object name (CoupeFrontDecal).
// The garage picks the slot with `selectedIndex` and the design with SetDecalMaterial.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

class KZ_VehicleUpgrade_DecalManager;

class KZ_VehicleUpgrade_Decal final : public engine::Component {
 public:
  // The decal manager on this object or above it, cached.
  KZ_VehicleUpgrade_DecalManager* decalManager();
  // The first mesh renderer on this object or below it (active objects), cached.
  engine::MeshRenderer* decalRenderer();

  // Reads the stored design and shows it (or the empty material).
  void Initialize();
  // Shows `mat`, then stores lastSelected.
  void UpdateDecal(std::shared_ptr<engine::Material> mat);
  // Stores -1 and shows the empty material.
  void ClearDecal();
  // Shows the empty material; nothing is stored.
  void ClearDecalWithoutSave();
  // Shows `mat` without storing anything (another player's design on their car).
  void ShowWithoutSave(std::shared_ptr<engine::Material> mat);

  int32_t lastSelected = -1;  // the design number, -1 for none

 private:
  engine::Handle<KZ_VehicleUpgrade_DecalManager> _decalManager;
  engine::Handle<engine::MeshRenderer> _decalRenderer;
};

class KZ_VehicleUpgrade_DecalManager final : public engine::Component {
 public:
  // The slots the modification stream carries: front, back, left, right.
  static constexpr size_t kStreamedSlots = 4;

  // Every slot shows its stored design.
  void Initialize();
  // The slot at selectedIndex takes design `index` (-1: none) and stores it.
  void SetDecalMaterial(int32_t index);
  // Every slot shows the empty material; nothing is stored.
  void DisableAll();

  // Design `index` of `materials`, or nothing when the list has no such design.
  std::shared_ptr<engine::Material> Design(int32_t index) const;
  // The slot at selectedIndex, or null when the car has no such slot.
  KZ_VehicleUpgrade_Decal* SelectedSlot() const;

  std::vector<engine::Handle<KZ_VehicleUpgrade_Decal>> decal;  // the slots, in hierarchy order
  std::vector<std::shared_ptr<engine::Material>> materials;     // the designs
  std::shared_ptr<engine::Material> nullMaterial;                // what an empty slot shows
  int32_t selectedIndex = 0;                                     // the slot SetDecalMaterial acts on

 private:
  void Refresh();
};
