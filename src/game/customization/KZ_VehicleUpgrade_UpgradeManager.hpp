#pragma once
// The car's engine, brake and handling upgrades in one place: initialized when the car is enabled,
// raised one level at a time by the garage, and their levels mirrored every frame for the garage's
// labels and shop items (which read the mirrors, never the components).
#include <cstdint>

#include "game/customization/KZ_VehicleUpgrade_Levels.hpp"
#include "platform/engine/engine.hpp"

class KZ_VehicleUpgrade_UpgradeManager final : public engine::Component {
 public:
  // Puts a manager on `holder` with the children "Engine", "Brake" and "Handling", each carrying its
  // upgrade (existing ones are kept), as a car template is set up.
  static KZ_VehicleUpgrade_UpgradeManager& AddTo(engine::GameObject& holder);

  // Finds the three upgrades below the manager (active objects only) and initializes each.
  void Initialize();
  // One level up while below 5, then re-applied and stored (at 5, level 5 again).
  void UpgradeEngine();
  void UpgradeHandling();
  void UpgradeBrake();

  void OnFrame() override;

  // Mirrors of the upgrades' levels, trailing a raise by up to one frame; 0 without the upgrade.
  int32_t engineLevel = 0;
  int32_t brakeLevel = 0;
  int32_t handlingLevel = 0;

 private:
  engine::Handle<KZ_VehicleUpgrade_Engine> engine;
  engine::Handle<KZ_VehicleUpgrade_Brake> brake;
  engine::Handle<KZ_VehicleUpgrade_Handling> handling;
};
