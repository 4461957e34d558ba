#include "game/ads/banner_placements.hpp"

#include "game/ads/KZ_Ads.hpp"
#include "platform/ads/ads.hpp"

void BannerGen2::ShawBanner() {
  if (KZ_Ads::AdsOn()) ads::Ads().ShowBanner(ads::BannerPosition::Top, ads::BannerType::Banner);
}

// A hide is always passed on: it takes down a banner shown before the switch was read, and costs
// nothing when none is up.
void BannerGen2::HideBanner() { ads::Ads().HideBanner(); }

void HideBannerGen2::HideBanner() { ads::Ads().HideBanner(); }
