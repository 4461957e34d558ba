/*
 * Both components follow one path: send the request, wait for its result, then set their objects
 * to match it. A null request stands for a missing asset, and IsOnline turns it into offline.
 */
#include "game/ads/connectivity_check.hpp"

#include "game/ads/AdsOnly.hpp"
#include "game/ads/KZ_Ads.hpp"

std::shared_ptr<engine::WebRequest> SendConnectivityCheck() {
  const std::shared_ptr<const KZ_Ads> ads = KZ_Ads::Instance();
  if (!ads) return nullptr;
  engine::WebRequestOptions options;
  options.timeoutSeconds = ads->connectivityTimeoutSeconds;
  // Caps the response at 1,048,576 bytes, since only the result matters.
  options.maxResponseBytes = 1u << 20;  // the page's content is not read
  return engine::WebRequest::Get(ads->connectivityCheckUrl, options);
}

bool IsOnline(const engine::WebRequest* check) { return check && check->result() == engine::WebResult::Success; }

namespace {

// Visibility belongs to the object, not to its Image; an unset image gives null, which
// ShowUnlessAdsOff skips.
engine::GameObject* ObjectOf(const engine::Handle<engine::Image>& image) {
  return image ? &image->gameObject() : nullptr;
}

}  // namespace

engine::Routine CheckNetwork::CheckInternetConnection() {
  const std::shared_ptr<engine::WebRequest> check = SendConnectivityCheck();
  // The local shared pointer keeps the request alive across the wait. With no request the routine
  // goes straight on.
  if (check) co_await check;
  const bool online = IsOnline(check.get());
  ShowUnlessAdsOff(WatchRewardbtn.get(), online);
  ShowUnlessAdsOff(ObjectOf(BlockMap1), !online);
  ShowUnlessAdsOff(ObjectOf(BlockMap2), !online);
  ShowUnlessAdsOff(RateBlock.get(), !online);
  ShowUnlessAdsOff(CheckNetText.get(), !online);
}

engine::Routine CheckNetOneObject::CheckInternetConnection() {
  const std::shared_ptr<engine::WebRequest> check = SendConnectivityCheck();
  if (check) co_await check;
  const bool online = IsOnline(check.get());
  ShowUnlessAdsOff(ObjectToCheck.get(), online);
  ShowUnlessAdsOff(Ratesbtn.get(), !online);
}
