#pragma once
// The car's four body-kit managers: spoilers, neon underglows, sirens and bumpers.
#include <string>

#include "game/customization/KZ_VehicleUpgrade_Parts.hpp"
#include "game/customization/body_kit_manager.hpp"
#include "game/customization/mod_keys.hpp"

class KZ_VehicleUpgrade_SpoilerManager final : public customization::BodyKitManager<KZ_VehicleUpgrade_Spoiler> {
 public:
  KZ_VehicleUpgrade_SpoilerManager() : BodyKitManager(mod_keys::kSelectedSpoiler, -1) {}
  const Parts& spoiler() const { return parts(); }
  // Every spoiler, shown or hidden, takes the colour (and stores it as the body colour).
  void Paint(engine::Color newColor);

  bool paintSpoilers = true;  // whether the garage's paint action paints the spoilers too
};

// Fitting neon 0 to 5 also marks its colour as owned on this car, for good.
class KZ_VehicleUpgrade_NeonManager final : public customization::BodyKitManager<KZ_VehicleUpgrade_Neon> {
 public:
  KZ_VehicleUpgrade_NeonManager() : BodyKitManager(mod_keys::kSelectedNeon, -1) {}

  // The colour keys, by neon part number 0 to 5 (red, green, blue, yellow, orange, white).
  std::string red{mod_keys::kNeonColors[0]};
  std::string green{mod_keys::kNeonColors[1]};
  std::string blue{mod_keys::kNeonColors[2]};
  std::string white{mod_keys::kNeonColors[5]};
  std::string orange{mod_keys::kNeonColors[4]};
  std::string yellow{mod_keys::kNeonColors[3]};

  // The colour key of neon part `part`, or null for a number outside 0 to 5.
  const std::string* ColourKey(int32_t part) const;

 private:
  void OnFitted() override;
};

class KZ_VehicleUpgrade_SirenManager final : public customization::BodyKitManager<KZ_VehicleUpgrade_Siren> {
 public:
  KZ_VehicleUpgrade_SirenManager() : BodyKitManager(mod_keys::kSelectedSiren, -1) {}
};

// Bumper 0 is fitted while nothing is stored. Bumpers are never repainted directly: each takes the
// body colour when it is shown.
class KZ_VehicleUpgrade_BumperManager final : public customization::BodyKitManager<KZ_VehicleUpgrade_Bumper> {
 public:
  KZ_VehicleUpgrade_BumperManager() : BodyKitManager(mod_keys::kSelectedBumper, 0) {}
  const Parts& Bumper() const { return parts(); }
};
