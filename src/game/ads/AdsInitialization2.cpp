/*
 * Reads the ads switch once, at creation, to decide whether to initialize the package.
 */
#include "game/ads/AdsInitialization2.hpp"

#include "game/ads/KZ_Ads.hpp"
#include "platform/ads/ads.hpp"

void AdsInitialization2::OnCreated() {
  if (KZ_Ads::AdsOn()) ads::Ads().Initialize();
}
