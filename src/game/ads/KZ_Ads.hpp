#pragma once
// The ads switch and the addresses the ads and the connectivity check use, authored in
// assets/Ads.json. Read-only at run time. Without the asset the game shows no ads and counts as
// offline: neither the switch nor the addresses are compiled in.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"

class KZ_Ads : public engine::Asset {
 public:
  // The asset at "Ads", or nothing if it cannot be loaded.
  static std::shared_ptr<const KZ_Ads> Instance();
  // The parse function of the asset type "KZ_Ads".
  static std::shared_ptr<engine::Asset> Parse(engine::AssetReader& in);
  // Whether the placements may ask for ads: the asset loaded and its switch on.
  static bool AdsOn();

  static constexpr int32_t kMaxRacesPerInterstitial = 100;
  static constexpr float kMinCheckSeconds = 0.5f, kMaxCheckSeconds = 60;

  bool mobileAdsEnabled = true;
  // An interstitial between races after every this many finished races (1: after each one).
  int32_t racesPerInterstitial = 3;
  // The page the connectivity check asks for, and how long it waits for an answer.
  std::string connectivityCheckUrl;
  float connectivityTimeoutSeconds = 5;
  // The game's own page, opened by the rate button.
  std::string rateUrl;
};

// Teaches the resource loader the ads asset's type, so that the file at "Ads" can name it.
void RegisterAdsAssetTypes(engine::Resources& resources);
