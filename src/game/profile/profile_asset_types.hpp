#pragma once
// Teaches the resource loader the profile's settings types, so that the files at "Settings",
// "PlayerCars" and "SelectableWheels" can name them.
#include "platform/engine/engine.hpp"

void RegisterProfileAssetTypes(engine::Resources& resources);
