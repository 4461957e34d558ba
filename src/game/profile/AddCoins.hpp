#pragma once
// The coin shop of the menu screens: buys maps with the coin balance, shows a rewarded video for a
// diamond, and the publisher's balance buttons. Every operation is bound to a control.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

class AddCoins : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> mapLockButtons;  // each carries a Map
  std::vector<std::string> mapsNames;                               // kept as authored
  std::vector<std::string> ownedMaps;                               // loaded at start
  int32_t price = 20000;                                            // kept as authored
  bool purchased = false;                                           // kept as authored
  engine::Handle<engine::GameObject> buyButton;                     // kept as authored
  engine::Handle<engine::Text> priceText;                           // kept as authored
  std::shared_ptr<const engine::AudioClip> purchaseSound;           // optional

  void OnStarted() override;

  // Buys the map of `lock` for its price in coins; too few coins show the shortfall and buy nothing.
  // The coins and the ownership are stored together: a crash keeps both or neither.
  void Buy(engine::GameObject* lock);
  // One diamond once the video is over, watched to the end or not. A press while the video still
  // shows asks for nothing new; with ads switched off nothing is asked for.
  void ShowRewardedVideo();
  void AddDiamondss();
  void AddMoneyy5000();
  // The consume buttons check nothing: a balance may go negative.
  void ConsumeDiamondss();
  void ConsumeMoneyy();
  void ConsumeMoneyy5000();

 private:
  void RewardedVideoOver(bool completed);
  bool videoShowing_ = false;
};
