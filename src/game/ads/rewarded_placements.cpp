/*
 * ShowRewardedVideo gives the ads package VideoOver, wrapped by AnswerOnce; VideoOver then passes
 * the outcome to the subclass's CompleteMethod.
 */
#include "game/ads/rewarded_placements.hpp"

#include "game/ads/KZ_Ads.hpp"
#include "game/ads/ad_answer.hpp"
#include "game/profile/KZ_API.hpp"
#include "platform/ads/ads.hpp"

void RewardedPlacement::ShowRewardedVideo() {
  if (showing_ || !KZ_Ads::AdsOn()) return;
  showing_ = true;
  ads::Ads().ShowRewardedVideo(AnswerOnce(*this, &RewardedPlacement::VideoOver));
}

void RewardedPlacement::VideoOver(bool completed) {
  // Cleared before the reward runs, so CompleteMethod could already ask for another video.
  showing_ = false;
  CompleteMethod(completed);
}

void CashRewardGen2::CompleteMethod(bool) { KZ_API::AddCurrency(kReward); }

void RewardedGen2::CompleteMethod(bool) {
  if (ObjectToShow) ObjectToShow->SetActive(true);
}
