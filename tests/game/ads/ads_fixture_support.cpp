/*
 * Gives each test an asset folder of its own: the shipped files are linked into a temporary folder
 * and the engine's loader is pointed there. The settings file is written beside them only when a
 * test asks, so a test can also run without one. Swapping the device lets a test hold ads and
 * answer them itself.
 */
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

namespace {

// The shipped settings in `folder`, all but the "Ads" file.
void LinkShippedAssets(engine::Engine& e, const test_support::TempDir& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(SIDEWAYS_ASSET_DIR)) {
    const std::filesystem::path link = folder.path() / entry.path().filename();
    // The shipped Ads.json is never linked, since writing through the link would change the
    // original. Links already there are skipped because WriteAds comes here again after the
    // constructor, and create_symlink throws on an existing name.
    if (entry.path().filename() != "Ads.json" && !std::filesystem::exists(link))
      std::filesystem::create_symlink(entry.path(), link);
  }
  e.Get<engine::Resources>().SetAssetDirectory(folder.path());
}

}  // namespace

void UseAdsFile(engine::Engine& e, const test_support::TempDir& folder, const AdsFile& file) {
  LinkShippedAssets(e, folder);
  std::ofstream(folder.File("Ads.json")) << file.Json();
}

AdsTest::AdsTest() {
  content::RegisterAssets(e);
  LinkShippedAssets(e, folder);  // no "Ads" until the test writes one
}

void AdsTest::WriteAds(const AdsFile& file) { UseAdsFile(e, folder, file); }

HeldAdsDevice& AdsTest::HoldAds() {
  auto device = std::make_unique<HeldAdsDevice>();
  // Taken before the move, after which the facade owns the device.
  HeldAdsDevice& held = *device;
  ads::Ads().SetDevice(std::move(device));
  return held;
}

}  // namespace ads_test
