#pragma once
// What the engine, handling, brake and top-speed upgrades share: one vehicle-controller setting
// moved from the car's stock value towards a per-car maximum in five steps, the level kept under a
// per-car key. The stock value is read once, at the first initialization, so re-enabling the car
// re-applies the stored level on top of the template's own value. Each kind names its level, stock
// and maximum after itself (engineLevel, defEngine, maxEngine).
#include <cstdint>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace customization {

inline constexpr int32_t kMaxUpgradeLevel = 5;

// stock + (maximum - stock) * t, with t = level / 5 limited to 0..1.
float LevelValue(float stock, float maximum, int32_t level);

class UpgradeLevel : public engine::Component {
 public:
  // The vehicle controller on this object or above it, cached.
  vehicle::VehicleController* carController();

  int32_t level() const { return level_; }
  // Takes values of 5 or less; a larger one leaves the level as it is.
  void setLevel(int32_t level);

  // Remembers the stock value the first time, reads the stored level and applies it.
  void Initialize();
  // Applies the level and stores it (without a controller, nothing).
  void UpdateStats();
  // The maximum never stays below the value the car actually has, whatever set it.
  void OnFrame() override;

 protected:
  using Setting = float vehicle::VehicleController::*;
  UpgradeLevel(std::string_view levelKey, Setting setting, float maximum)
      : maximum_(maximum), levelKey_(levelKey), setting_(setting) {}

  float stock_ = -1;  // -1: not read yet
  float maximum_;

 private:
  void Apply(vehicle::VehicleController& car) const;

  std::string_view levelKey_;
  Setting setting_;
  engine::Handle<vehicle::VehicleController> carController_;
  int32_t level_ = 0;
};

}  // namespace customization
