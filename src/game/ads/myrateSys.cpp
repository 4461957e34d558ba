#include "game/ads/myrateSys.hpp"

#include "game/ads/KZ_Ads.hpp"

void myrateSys::Rate() {
  const std::shared_ptr<const KZ_Ads> ads = KZ_Ads::Instance();
  if (!ads) return;  // the loader has said why
  engine().Get<engine::DisplaySystem>().application().OpenURL(ads->rateUrl);
}
