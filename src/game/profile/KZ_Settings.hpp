#pragma once
// The game's tuning values: start balances, drift scoring rates, collision rules and shared
// sounds. Read-only at run time; authored in assets/Settings.json.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

class KZ_Settings : public engine::Asset {
 public:
  // The settings asset at "Settings", or nothing if it cannot be loaded.
  static std::shared_ptr<const KZ_Settings> Instance();
  // The built-in values, for a game whose settings asset could not be loaded.
  static const KZ_Settings& Defaults();
  // The parse function of the asset type "KZ_Settings".
  static std::shared_ptr<engine::Asset> Parse(engine::AssetReader& in);

  // The most a start balance may be: it leaves over a billion below the int32 limit, more than any run
  // earns, so a fresh profile's balance never meets the limit (where a balance change stops).
  static constexpr int32_t kMaxStartBalance = 1'000'000'000;

  int32_t startCurrency = 10000;
  int32_t startDiamonds = 1;
  int32_t driftPointsMP = 200;
  int32_t driftCoinsMP = 10;
  float driftTime = 1;  // seconds
  float driftSpeed = 25;
  bool resetDriftPointsAfterCollision = true;
  float minimumCollision = 5;
  std::shared_ptr<const engine::AudioClip> countingPointsAudioClip;
  std::shared_ptr<const engine::AudioClip> labelSlideAudioClip;
  std::vector<std::shared_ptr<const engine::AudioClip>> crashedAudioClips;
  std::shared_ptr<const engine::AudioClip> mainMenuSoundtrack;
  std::shared_ptr<const engine::AudioClip> gameplaySoundtrack;
  uint32_t ignoreLayers = 0;  // one bit per scene layer
};
