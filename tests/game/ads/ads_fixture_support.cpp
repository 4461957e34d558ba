#include <filesystem>
#include <fstream>

#include "ads_fixture.hpp"
#include "content/assets.hpp"
#include "game/ads/KZ_Ads.hpp"

namespace ads_test {

std::string AdsFile::Json() const {
  return std::string("{\"type\": \"KZ_Ads\", \"mobileAdsEnabled\": ") + (enabled ? "true" : "false") +
         ", \"racesPerInterstitial\": " + std::to_string(racesPerInterstitial) + ", \"connectivityCheckUrl\": \"" +
         checkUrl + "\", \"connectivityTimeoutSeconds\": " + std::to_string(timeoutSeconds) + ", \"rateUrl\": \"" +
         rateUrl + "\"}";
}

AdsTest::AdsTest() {
  content::RegisterAssets(e);
  // The shipped settings beside the test's own "Ads".
  for (const auto& entry : std::filesystem::directory_iterator(SIDEWAYS_ASSET_DIR))
    if (entry.path().filename() != "Ads.json")
      std::filesystem::create_symlink(entry.path(), folder.path() / entry.path().filename());
  e.Get<engine::Resources>().SetAssetDirectory(folder.path());
}

void AdsTest::WriteAds(const AdsFile& file) { std::ofstream(folder.File("Ads.json")) << file.Json(); }

HeldAdsDevice& AdsTest::HoldAds() {
  auto device = std::make_unique<HeldAdsDevice>();
  HeldAdsDevice& held = *device;
  ads::Ads().SetDevice(std::move(device));
  return held;
}

}  // namespace ads_test
