/*
 * Joins the shop's controls to the profile: ownership is loaded at start and hides the locks of
 * owned maps, and a purchase updates both the store and that list. Balance changes go through
 * KZ_API, which checks no funds, so Buy compares the price itself before it writes.
 */
#include "game/profile/AddCoins.hpp"

#include "game/ads/KZ_Ads.hpp"
#include "game/ads/ad_answer.hpp"
#include "game/audio/kz_create_audio_source.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/Map.hpp"
#include "game/profile/owned_maps.hpp"
#include "game/profile/shortfall_popup.hpp"
#include "platform/ads/ads.hpp"

void AddCoins::OnStarted() {
  ownedMaps = LoadOwnedMaps();
  HideOwnedMapLocks(mapLockButtons, ownedMaps);
}

void AddCoins::Buy(engine::GameObject* lock) {
  Map* map = MapOfLock(lock, "AddCoins on '" + objectName() + "'");
  if (!map) return;
  const int32_t coins = KZ_API::GetCurrency();
  if (coins < map->mapPrice) {
    // With a price of 20000 and 15000 coins, the shortfall shown is 5000.
    ShowShortfall(map->mapPrice - coins);
    return;
  }
  engine().preferences().WriteTogether([&] {
    KZ_API::ConsumeCurrency(map->mapPrice);
    RecordOwnedMap(*lock, *map, ownedMaps);
  });
  if (purchaseSound)
    KZ_CreateAudioSource::NewAudioSource(&gameObject(), purchaseSound->name(), 0, 0, 1, purchaseSound, false, true,
                                         true);
}

void AddCoins::ShowRewardedVideo() {
  if (videoShowing_ || !KZ_Ads::AdsOn()) return;
  // Set before the request, so that an answer arriving during the call still clears it; set
  // afterwards, it would block every later video.
  videoShowing_ = true;
  ads::Ads().ShowRewardedVideo(AnswerOnce(*this, &AddCoins::RewardedVideoOver));
}

void AddCoins::RewardedVideoOver(bool /*completed*/) {
  videoShowing_ = false;
  KZ_API::AddDiamond(1);
}

void AddCoins::AddDiamondss() { KZ_API::AddDiamond(1); }
void AddCoins::AddMoneyy5000() { KZ_API::AddCurrency(5000); }
void AddCoins::ConsumeDiamondss() { KZ_API::ConsumeDiamond(1); }
void AddCoins::ConsumeMoneyy() { KZ_API::ConsumeCurrency(10); }
void AddCoins::ConsumeMoneyy5000() { KZ_API::ConsumeCurrency(5000); }
