/*
 * Both functions ask KZ_Ads::AdsOn() when they run, so a missing asset hides marked controls too.
 */
#include "game/ads/AdsOnly.hpp"

#include "game/ads/KZ_Ads.hpp"

void AdsOnly::OnCreated() {
  if (!KZ_Ads::AdsOn()) gameObject().SetActive(false);
}

void ShowUnlessAdsOff(engine::GameObject* object, bool shown) {
  if (!object) return;
  object->SetActive(shown && (!object->GetComponent<AdsOnly>() || KZ_Ads::AdsOn()));
}
