/*
 * Turns the authored settings asset into a KZ_Settings and hands out the copy kept for the run.
 * Parse fills a fresh object field by field, then checks the ranges and reports bad values through
 * the reader. Instance goes through the shared cache and can return nothing; Defaults depends on
 * no asset, so a caller can fall back on it.
 */
#include "game/profile/KZ_Settings.hpp"

#include <string>
#include <utility>

#include "game/profile/settings_asset.hpp"

std::shared_ptr<const KZ_Settings> KZ_Settings::Instance() {
  return SettingsAssetInstance<KZ_Settings>("Settings");
}

const KZ_Settings& KZ_Settings::Defaults() {
  // Built on the first call from the member initialisers in the class, so its sound pointers are
  // null and crashedAudioClips is empty.
  static const KZ_Settings defaults;
  return defaults;
}

std::shared_ptr<engine::Asset> KZ_Settings::Parse(engine::AssetReader& in) {
  auto settings = std::make_shared<KZ_Settings>();
  in.Read("startCurrency", settings->startCurrency);
  in.Read("startDiamonds", settings->startDiamonds);
  in.Read("driftPointsMP", settings->driftPointsMP);
  in.Read("driftCoinsMP", settings->driftCoinsMP);
  in.Read("driftTime", settings->driftTime);
  in.Read("driftSpeed", settings->driftSpeed);
  in.Read("resetDriftPointsAfterCollision", settings->resetDriftPointsAfterCollision);
  in.Read("minimumCollision", settings->minimumCollision);
  in.Read("countingPointsAudioClip", settings->countingPointsAudioClip);
  in.Read("labelSlideAudioClip", settings->labelSlideAudioClip);
  in.Read("crashedAudioClips", settings->crashedAudioClips);
  in.Read("mainMenuSoundtrack", settings->mainMenuSoundtrack);
  in.Read("gameplaySoundtrack", settings->gameplaySoundtrack);
  in.Read("ignoreLayers", settings->ignoreLayers);
  // A negative balance, rate or threshold would hand out debt or take points for sliding: refused like
  // any other bad asset.
  const auto notNegative = [&in](const char* field, auto value) {
    // Zero passes. The auto parameter lets one check serve the int32 and the float fields.
    if (value < 0) in.Fail(field, "must not be negative");
  };
  notNegative("startCurrency", settings->startCurrency);
  notNegative("startDiamonds", settings->startDiamonds);
  notNegative("driftPointsMP", settings->driftPointsMP);
  notNegative("driftCoinsMP", settings->driftCoinsMP);
  notNegative("driftTime", settings->driftTime);
  notNegative("driftSpeed", settings->driftSpeed);
  notNegative("minimumCollision", settings->minimumCollision);
  // The upper bound is inclusive: 1000000000 passes, 1000000001 fails.
  for (const auto& [field, balance] : {std::pair{"startCurrency", settings->startCurrency},
                                       std::pair{"startDiamonds", settings->startDiamonds}})
    if (balance > KZ_Settings::kMaxStartBalance)
      in.Fail(field, "must not exceed " + std::to_string(KZ_Settings::kMaxStartBalance));
  return settings;
}
