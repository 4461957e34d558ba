#include "game/ads/interstitial_placements.hpp"

#include "game/ads/KZ_Ads.hpp"
#include "game/ads/ad_answer.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/ads/ads.hpp"

void InterstitialGen2::ShowInterstitial() {
  if (showing_ || !KZ_Ads::AdsOn()) return;
  showing_ = true;
  ads::Ads().ShowInterstitial(AnswerOnce(*this, &InterstitialGen2::InterstitialClosed));
}

void InterstitialGen2::InterstitialClosed(const std::string& advertiser) {
  showing_ = false;
  // The name comes from the ad's server: it must not be able to forge a line of the log.
  engine::Log().Info("Interstitial closed from: " + engine::MaskedForLog(advertiser) + " -> Resume Game ");
  AfterInterstitial();
}

void InterstitialGen3::OpenScene() {
  async = engine().LoadSceneAsync(engine().preferences().GetInt(keys::kSelectedLevelIndex, 1));
}
