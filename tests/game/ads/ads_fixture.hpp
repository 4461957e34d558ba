#pragma once
// An engine with the game's assets, the "Ads" asset written by the test into a folder of its own, and
// a device that holds every ad until the test answers it (as a device that shows ads does).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "support/temp_dir.hpp"

namespace ads_test {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps each request's callback for the test to call, as many times as it likes.
class HeldAdsDevice final : public ads::AdsDevice {
 public:
  void Initialize() override {}
  void ShowBanner(ads::BannerPosition, ads::BannerType) override {}
  void HideBanner() override {}
  void ShowInterstitial(ads::InterstitialClosed closed) override { interstitials.push_back(std::move(closed)); }
  void ShowRewardedVideo(ads::RewardedVideoCompleted completed) override { videos.push_back(std::move(completed)); }

  std::vector<ads::InterstitialClosed> interstitials;
  std::vector<ads::RewardedVideoCompleted> videos;
};

// The fields of an "Ads" file; a test changes what it needs.
struct AdsFile {
  bool enabled = true;
  int racesPerInterstitial = 3;
  std::string checkUrl = "https://example.com/";
  float timeoutSeconds = 5;
  std::string rateUrl = "https://example.com/rate";
  std::string Json() const;
};

// Public, so that a table of cases can place and press through it.
// Points `e`'s loader at `folder`: the shipped assets beside an "Ads" file written from `file`.
void UseAdsFile(engine::Engine& e, const test_support::TempDir& folder, const AdsFile& file);

class AdsTest : public ::testing::Test {
 public:
  AdsTest();
  // Writes the "Ads" file (the other assets stay the shipped ones). Before the first ad: the loader
  // keeps the asset it read for the rest of the run.
  void WriteAds(const AdsFile& file);
  ads::NullAdsDevice& NullDevice() { return dynamic_cast<ads::NullAdsDevice&>(ads::Ads().device()); }
  HeldAdsDevice& HoldAds();
  template <class C>
  C& Add(const std::string& name) {
    return e.CreateObject(name).AddComponent<C>();
  }

  test_support::TempDir folder{"sideways-ads"};
  engine::Engine e;
};

}  // namespace ads_test
