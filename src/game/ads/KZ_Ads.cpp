/*
 * Parses the ads settings and checks their ranges and addresses, reporting a bad value through
 * in.Fail under its field's name. The placements reach the result through Instance or, for the
 * switch alone, AdsOn.
 */
#include "game/ads/KZ_Ads.hpp"

#include <string>

#include "game/profile/settings_asset.hpp"

std::shared_ptr<const KZ_Ads> KZ_Ads::Instance() { return SettingsAssetInstance<KZ_Ads>("Ads"); }

bool KZ_Ads::AdsOn() {
  const std::shared_ptr<const KZ_Ads> ads = Instance();
  // A missing asset counts as off, although mobileAdsEnabled itself starts as true.
  return ads && ads->mobileAdsEnabled;
}

std::shared_ptr<engine::Asset> KZ_Ads::Parse(engine::AssetReader& in) {
  auto ads = std::make_shared<KZ_Ads>();
  in.Read("mobileAdsEnabled", ads->mobileAdsEnabled);
  in.Read("racesPerInterstitial", ads->racesPerInterstitial);
  // InterstitialPacing::CountRace compares its running count with this number, so 1, the lowest
  // value allowed, makes an interstitial due after each race.
  if (ads->racesPerInterstitial < 1 || ads->racesPerInterstitial > kMaxRacesPerInterstitial)
    in.Fail("racesPerInterstitial", "must be from 1 to " + std::to_string(kMaxRacesPerInterstitial));
  // The addresses are fetched and opened: only well-formed web addresses, like the engine's own checks.
  for (const auto& [field, url] :
       {std::pair{"connectivityCheckUrl", &ads->connectivityCheckUrl}, std::pair{"rateUrl", &ads->rateUrl}}) {
    in.Read(field, *url);
    if (!engine::IsWebUrl(*url)) in.Fail(field, "must be an http or https address");
  }
  in.Read("connectivityTimeoutSeconds", ads->connectivityTimeoutSeconds);
  // The range is tested in negated form so that a NaN, which fails both comparisons, is rejected
  // as well.
  if (!(ads->connectivityTimeoutSeconds >= kMinCheckSeconds && ads->connectivityTimeoutSeconds <= kMaxCheckSeconds))
    in.Fail("connectivityTimeoutSeconds", "must be from 0.5 to 60 seconds");
  return ads;
}

void RegisterAdsAssetTypes(engine::Resources& resources) { resources.RegisterType("KZ_Ads", &KZ_Ads::Parse); }
