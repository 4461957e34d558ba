#pragma once
// Rewarded videos. CashRewardGen2 pays 500 coins and RewardedGen2 shows its ObjectToShow once the
// video is over, whether it was watched to the end or skipped. A press while the button's video is
// still showing asks for nothing new, so one video pays once. With ads switched off nothing is asked
// for (the buttons carry AdsOnly and are hidden). KZ_UI_RewardedAd is a retired button: it hides
// itself when created.
#include <cstdint>

#include "platform/engine/engine.hpp"

class RewardedPlacement : public engine::Component {
 public:
  void ShowRewardedVideo();
  // The reward, paid whatever `completed` says.
  virtual void CompleteMethod(bool completed) = 0;

 private:
  void VideoOver(bool completed);
  bool showing_ = false;
};

class CashRewardGen2 : public RewardedPlacement {
 public:
  static constexpr int32_t kReward = 500;
  void CompleteMethod(bool completed) override;
};

class RewardedGen2 : public RewardedPlacement {
 public:
  engine::Handle<engine::GameObject> ObjectToShow;
  void CompleteMethod(bool completed) override;
};

class KZ_UI_RewardedAd : public engine::Component {
 public:
  void OnCreated() override { gameObject().SetActive(false); }
  void OnClick() {}
};
