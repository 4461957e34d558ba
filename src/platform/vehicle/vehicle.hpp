#pragma once
// The vehicle package: what game code includes to drive cars.
//
//   vehicle::VehicleController* car =
//       vehicle::SpawnVehicle(carTemplate, spawn.position(), spawn.rotation(), true, true, true);
//   car->lowBeamHeadlights = isNight;
//   if (car->isDrifting() && car->speed() > 35) ...
#include "platform/vehicle/autopilot.hpp"
#include "platform/vehicle/autopilot_route.hpp"
#include "platform/vehicle/driver_inputs.hpp"
#include "platform/vehicle/information_label.hpp"
#include "platform/vehicle/launch_estimate.hpp"
#include "platform/vehicle/mobile_controls.hpp"
#include "platform/vehicle/preference_helper.hpp"
#include "platform/vehicle/scene_singleton.hpp"
#include "platform/vehicle/standard_car.hpp"
#include "platform/vehicle/tyre_slide.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_customizer.hpp"
#include "platform/vehicle/vehicle_inputs.hpp"
#include "platform/vehicle/vehicle_network_sync.hpp"
#include "platform/vehicle/vehicle_scene_manager.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_spawner.hpp"
#include "platform/vehicle/wheel_changer.hpp"
#include "platform/vehicle/wheel_collider.hpp"
