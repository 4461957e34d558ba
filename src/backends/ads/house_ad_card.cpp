/*
 * Counts how long an ad card has been up and drives its countdown, its close button and its one
 * report of how it ended. Each frame adds to the shown time, then labels and button are touched
 * only when what they say has changed.
 */
#include "backends/ads/house_ad_card.hpp"

#include <cmath>
#include <string>

#include "platform/localization/localization.hpp"

namespace backends {

void HouseAdCard::OnFrame() {
  if (done_) return;
  shown_ += engine().time().unscaledDeltaTime();
  Show();
}

bool HouseAdCard::closable() const {
  return shown_ >= (kind == Kind::Interstitial ? kInterstitialCloseAfter : kVideoSkipAfter);
}

void HouseAdCard::Show() {
  const float until = kind == Kind::Interstitial ? kInterstitialCloseAfter : kVideoLength;
  // Rounded up, so an interstitial reads 3 at 0.4 s, 1 at 2.1 s and 0 only once its 3 s are over.
  const int count = static_cast<int>(std::ceil(std::max(0.0f, until - shown_)));
  if (count != shownCount_ && countdown) {
    shownCount_ = count;
    const char* key = kind == Kind::Interstitial ? "ads.closeIn" : "ads.rewardIn";
    if (count > 0)
      localization::Show(countdown.get(), {key, {std::to_string(count)}});
    else
      localization::Show(countdown.get(), {kind == Kind::Interstitial ? "ads.thanks" : "ads.rewardEarned"});
  }
  // Both remembered flags start false, so the button has to start inactive. A video changes it at
  // 3 s (skip) and at 8 s (close).
  if (closeButton && (closable() != shownClosable_ || videoOver() != shownOver_)) {
    shownClosable_ = closable();
    shownOver_ = videoOver();
    closeButton->gameObject().SetActive(shownClosable_);
    const bool skips = kind == Kind::RewardedVideo && !shownOver_;
    if (closeCaption) localization::Show(closeCaption.get(), {skips ? "ads.skip" : "ads.close"});
  }
}

void HouseAdCard::Close() {
  if (done_ || !closable()) return;
  done_ = true;
  // Emptied before the call, because the callback may destroy this card. A video closed at 5 s
  // reports false.
  if (ended) std::exchange(ended, nullptr)(kind == Kind::Interstitial || videoOver());
}

}  // namespace backends
