#include "game/profile/KZ_PlayerCars.hpp"

#include "game/profile/settings_asset.hpp"

std::shared_ptr<const KZ_PlayerCars> KZ_PlayerCars::Instance() {
  return SettingsAssetInstance<KZ_PlayerCars>("PlayerCars");
}

std::shared_ptr<engine::Asset> KZ_PlayerCars::Parse(engine::AssetReader& in) {
  auto catalogue = std::make_shared<KZ_PlayerCars>();
  in.Read("playerCars", catalogue->playerCars, [](engine::AssetReader& record, SelectablePlayerCars& car) {
    record.Read("car", car.car);
    record.Read("price", car.price);
    record.Read("diamond", car.diamond);
    if (!car.car) record.Fail("car", "every catalogue car needs its car template");
    // A negative price would make the car free (owned for good once shown) or pay the player for it.
    if (car.price < 0) record.Fail("price", "must not be negative");
    if (car.diamond < 0) record.Fail("diamond", "must not be negative");
  });
  return catalogue;
}
