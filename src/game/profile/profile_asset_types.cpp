/*
 * Registers the parse functions of the three profile assets under their type names, which has to
 * precede loading such assets.
 */
#include "game/profile/profile_asset_types.hpp"

#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "game/profile/KZ_Settings.hpp"

void RegisterProfileAssetTypes(engine::Resources& resources) {
  resources.RegisterType("KZ_Settings", &KZ_Settings::Parse);
  resources.RegisterType("KZ_PlayerCars", &KZ_PlayerCars::Parse);
  resources.RegisterType("KZ_SelectableWheels", &KZ_SelectableWheels::Parse);
}
