#pragma once
// The single entry point to a car's modifications, on the car's root beside its drift scorer. It
// finds the car's eight modification managers below it, hides every part when the car is created,
// and each time the car is enabled has the managers show what the car's keys store (spoiler, bumper,
// siren, neon, wheels, paint, upgrades, decals, in that order) and captures what it shows.
//
// Online the owner's copy streams twelve values on the car's network view every tick: the spoiler,
// bumper, neon and siren positions, the body colour's red, green and blue, the wheel number and the
// designs of decal slots 0 to 3. Another player's copy reads nothing from this device's store; it is
// dressed once, at the first physics step after the first values have arrived, and never again.
// When the race or the showroom asks the vehicle package to reload the car's stored statistics
// (onLoadStats), the upgrades, wheels and paint of the player's own car are applied again.
//
// A received value that this copy cannot show (no such part, wheel or design) is left out, with one
// warning for the car.
#include <array>
#include <cstdint>

#include "game/customization/KZ_VehicleUpgrade_BodyKits.hpp"
#include "game/customization/KZ_VehicleUpgrade_Decal.hpp"
#include "game/customization/KZ_VehicleUpgrade_Paint.hpp"
#include "game/customization/KZ_VehicleUpgrade_UpgradeManager.hpp"
#include "game/customization/KZ_VehicleUpgrade_WheelManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"

class KZ_ModApplier final : public engine::Component, public network::StreamObserver {
 public:
  // The twelve values of the stream, in its order (the paint's alpha is not sent).
  struct Look {
    int32_t spoiler = -1, bumper = -1, neon = -1, siren = -1;
    engine::Color paint;
    int32_t wheel = -1;
    std::array<int32_t, KZ_VehicleUpgrade_DecalManager::kStreamedSlots> decals{-1, -1, -1, -1};
  };

  // Puts an applier on a car's root, with the drift scorer (and its network view) it requires.
  static KZ_ModApplier& AddTo(engine::GameObject& car);

  // Each manager: cached while it lives, otherwise the first on an active object at or below the
  // applier (nothing when the car has none of that kind; looked for again at the next use).
  KZ_VehicleUpgrade_UpgradeManager* upgradeManager() { return Find(_upgradeManager); }
  KZ_VehicleUpgrade_PaintManager* paintManager() { return Find(_paintManager); }
  KZ_VehicleUpgrade_WheelManager* wheelManager() { return Find(_wheelManager); }
  KZ_VehicleUpgrade_DecalManager* decalManager() { return Find(_decalManager); }
  KZ_VehicleUpgrade_SpoilerManager* spoilerManager() { return Find(_spoilerManager); }
  KZ_VehicleUpgrade_NeonManager* neonManager() { return Find(_neonManager); }
  KZ_VehicleUpgrade_SirenManager* sirenManager() { return Find(_sirenManager); }
  KZ_VehicleUpgrade_BumperManager* bumperManager() { return Find(_bumperManager); }

  // What this copy captured to send, and what it last received from the car's owner.
  Look Captured() const;
  Look Received() const;
  // What this copy shows now, read off its parts: the shown spoiler, bumper, neon and siren, the
  // colour of the first shown paint, the catalogue wheel whose model it wears (-1: its own) and each
  // slot's decal design (-1: none).
  Look Shown();
  // The received look has been put on this copy.
  bool isInitialized() const { return initialized; }
  // Dresses a car no player owns (an offline rival) in `look` in place of what the store holds for
  // the car, putting away the parts it showed; its upgrades stay the stored ones. Nothing is stored.
  void Wear(const Look& look);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;
  void OnSerializeView(network::Stream& stream, const network::MessageInfo& info) override;

 private:
  template <class Manager>
  Manager* Find(engine::Handle<Manager>& cache) {
    if (!cache) cache = GetComponentInChildren<Manager>();
    return cache.get();
  }
  // Another player's car, as seen here.
  bool IsRemoteCopy() const;
  void Capture();
  void VehicleCustomizer_OnLoadStats(vehicle::VehicleController& car);
  void DressFromReceived();
  // Takes a look as the received one (the paint's alpha stays the car's).
  void Receive(const Look& look);
  // One warning per car for received values this copy cannot show.
  void Unshowable(const char* what, int32_t value);

  engine::Handle<KZ_VehicleUpgrade_UpgradeManager> _upgradeManager;
  engine::Handle<KZ_VehicleUpgrade_PaintManager> _paintManager;
  engine::Handle<KZ_VehicleUpgrade_WheelManager> _wheelManager;
  engine::Handle<KZ_VehicleUpgrade_DecalManager> _decalManager;
  engine::Handle<KZ_VehicleUpgrade_SpoilerManager> _spoilerManager;
  engine::Handle<KZ_VehicleUpgrade_NeonManager> _neonManager;
  engine::Handle<KZ_VehicleUpgrade_SirenManager> _sirenManager;
  engine::Handle<KZ_VehicleUpgrade_BumperManager> _bumperManager;
  engine::Handle<network::NetworkView> view_;

  int32_t spoilerIndex = -1;
  int32_t N_spoilerIndex = -1;
  int32_t neonIndex = -1;
  int32_t N_neonIndex = -1;
  int32_t sirenIndex = -1;
  int32_t N_sirenIndex = -1;
  engine::Color paint{1, 1, 1, 1};
  engine::Color N_paint{1, 1, 1, 0};  // its alpha is never received
  int32_t wheelIndex = -1;
  int32_t N_wheelIndex = -1;
  int32_t decal_FIndex = -1;
  int32_t decal_BIndex = -1;
  int32_t decal_LIndex = -1;
  int32_t decal_RIndex = -1;
  int32_t N_decal_FIndex = -1;
  int32_t N_decal_BIndex = -1;
  int32_t N_decal_LIndex = -1;
  int32_t N_decal_RIndex = -1;
  int32_t bumperIndex = -1;
  int32_t N_bumperIndex = -1;
  bool initialized = false;
  bool received_ = false;  // the owner's values have arrived at least once
  bool warnedUnshowable_ = false;
};
