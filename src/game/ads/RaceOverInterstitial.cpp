/*
 * Leave counts the race through the shared InterstitialPacing module, then either runs the
 * continuation or stores it for AfterInterstitial.
 */
#include "game/ads/RaceOverInterstitial.hpp"

#include <utility>

#include "game/ads/KZ_Ads.hpp"

bool InterstitialPacing::CountRace(int every) {
  // With `every` at 3, successive calls return false, false, true, and the count restarts from 0.
  if (++racesSinceLast_ < every) return false;
  racesSinceLast_ = 0;
  return true;
}

void RaceOverInterstitial::Leave(std::function<void()> onward) {
  if (showing_) return;
  if (!counted_) {
    counted_ = true;
    const std::shared_ptr<const KZ_Ads> ads = KZ_Ads::Instance();
    due_ = ads && ads->mobileAdsEnabled && engine().Get<InterstitialPacing>().CountRace(ads->racesPerInterstitial);
  }
  if (!std::exchange(due_, false)) {
    onward();
    return;
  }
  onward_ = std::move(onward);
  ShowInterstitial();
}

void RaceOverInterstitial::AfterInterstitial() {
  // Emptied before it is called, so a stored continuation runs only once.
  if (auto onward = std::exchange(onward_, nullptr)) onward();
}
