/*
 * Passes the car straight to onLoadStats and restores nothing itself.
 */
#include "platform/vehicle/vehicle_customizer.hpp"

namespace vehicle {

void VehicleCustomizer::LoadStats(VehicleController& car) { onLoadStats.Raise(car); }

}  // namespace vehicle
