/*
 * Builds the wheel catalogue from its asset, failing records that lack a template or have a
 * negative price, and shares the loaded catalogue through Instance.
 */
#include "game/profile/KZ_SelectableWheels.hpp"

#include "game/profile/settings_asset.hpp"

std::shared_ptr<const KZ_SelectableWheels> KZ_SelectableWheels::Instance() {
  return SettingsAssetInstance<KZ_SelectableWheels>("SelectableWheels");
}

std::shared_ptr<engine::Asset> KZ_SelectableWheels::Parse(engine::AssetReader& in) {
  auto catalogue = std::make_shared<KZ_SelectableWheels>();
  in.Read("wheels", catalogue->wheels, [](engine::AssetReader& record, Wheels& wheel) {
    record.Read("wheel", wheel.wheel);
    // Zero is a valid price: the check below refuses -1 but accepts 0.
    record.Read("price", wheel.price);
    if (!wheel.wheel) record.Fail("wheel", "every catalogue wheel needs its wheel template");
    // Buying a wheel at a negative price would pay the player.
    if (wheel.price < 0) record.Fail("price", "must not be negative");
  });
  return catalogue;
}
