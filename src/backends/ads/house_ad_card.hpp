#pragma once
// One full-screen card of the house ads: an interstitial (its close control comes after a few
// seconds) or a rewarded video (a countdown to its end; skip comes after a few seconds, close at the
// end). Counted in unscaled time, since the game's clock stands still under it. The card reports how
// it ended once, then its device takes it away.
#include <functional>

#include "platform/engine/engine.hpp"

namespace backends {

class HouseAdCard : public engine::Component {
 public:
  enum class Kind { Interstitial, RewardedVideo };
  static constexpr float kInterstitialCloseAfter = 3;  // s before the interstitial may be closed
  static constexpr float kVideoSkipAfter = 3;          // s before the video may be skipped
  static constexpr float kVideoLength = 8;             // s to the end of the video

  Kind kind = Kind::Interstitial;
  engine::Handle<engine::Text> countdown;
  engine::Handle<engine::Button> closeButton;  // its caption says close or skip
  engine::Handle<engine::Text> closeCaption;
  // Called once, with whether a video ran to its end (always true for an interstitial).
  std::function<void(bool completed)> ended;

  void OnStarted() override { Show(); }
  void OnFrame() override;
  // The close (or skip) control: ends the card when it may.
  void Close();
  float shownSeconds() const { return shown_; }

 private:
  void Show();
  bool closable() const;
  bool videoOver() const { return kind == Kind::RewardedVideo && shown_ >= kVideoLength; }

  float shown_ = 0;
  int shownCount_ = -1;
  bool shownClosable_ = false, shownOver_ = false, done_ = false;
};

}  // namespace backends
