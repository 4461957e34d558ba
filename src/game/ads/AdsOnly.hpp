#pragma once
// Marks a control that only makes sense with ads (a button that plays a rewarded video): hidden from
// its creation when ads are switched off in the "Ads" asset, and kept hidden by the connectivity
// check (ShowUnlessAdsOff).
#include "platform/engine/engine.hpp"

class AdsOnly : public engine::Component {
 public:
  void OnCreated() override;
};

// Shows or hides `object`, except that an AdsOnly object stays hidden while ads are off.
void ShowUnlessAdsOff(engine::GameObject* object, bool shown);
