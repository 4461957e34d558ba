/*
 * Hands each ad request to the installed device, starting with a null one so that there is always
 * a device to call. The facade remembers that it was initialized, while the null device records
 * what it was asked for and runs the callback before returning.
 */
#include "platform/ads/ads.hpp"

#include <utility>

#include "platform/engine/runtime.hpp"

namespace ads {

void NullAdsDevice::ShowBanner(BannerPosition position, BannerType) {
  bannerShown_ = true;
  bannerPosition_ = position;
}

void NullAdsDevice::ShowInterstitial(InterstitialClosed closed) {
  // Counted before the callback, which runs inside this call and may read the count.
  ++interstitials_;
  if (closed) closed(kAdvertiser);
}

void NullAdsDevice::ShowRewardedVideo(RewardedVideoCompleted completed) {
  ++rewardedVideos_;
  if (completed) completed(rewardedVideosComplete);
}

Advertisements::Advertisements(engine::Engine&) : device_(std::make_unique<NullAdsDevice>()) {}

void Advertisements::SetDevice(std::unique_ptr<AdsDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullAdsDevice>();
  // A device set after Initialize would otherwise miss the call; one set earlier waits for it.
  if (initialized_) device_->Initialize();
}

void Advertisements::Initialize() {
  initialized_ = true;
  device_->Initialize();
}

void Advertisements::ShowBanner(BannerPosition position, BannerType type) {
  device_->ShowBanner(position, type);
}

void Advertisements::HideBanner() { device_->HideBanner(); }

void Advertisements::ShowInterstitial(InterstitialClosed closed) {
  device_->ShowInterstitial(std::move(closed));
}

void Advertisements::ShowRewardedVideo(RewardedVideoCompleted completed) {
  device_->ShowRewardedVideo(std::move(completed));
}

std::optional<HouseOffer> Advertisements::CurrentHouseOffer() const {
  if (!houseOffers_) return std::nullopt;
  return houseOffers_();
}

Advertisements& Ads() { return engine::Engine::Current().Get<Advertisements>(); }

}  // namespace ads
