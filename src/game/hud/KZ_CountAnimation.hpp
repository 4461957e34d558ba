#pragma once
// Makes a number label count up from 0 to the number it showed, in unscaled time so it also runs
// while the game is paused. The race HUD sends "GetNumber" once the label holds its final value;
// the slide-in carrying the label starts the count (actNow) when it has arrived and is told when
// the count is done, so that chained slide-ins can go on.
#include "platform/engine/engine.hpp"

class KZ_CountAnimation : public engine::Component {
 public:
  // Units per second of unscaled time.
  static constexpr float kCountSpeed = 15000;

  float originalValue = 0;  // the number to count to
  float targetValue = 0;    // the number shown now
  bool actNow = false;
  bool endedAnimation = false;

  KZ_CountAnimation();

  // Takes the label's number as the target and shows "0". A label that is not a plain number is
  // reported and left as it is; its count then ends at once without touching the label.
  void GetNumber();
  void Count() { actNow = true; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  void Finish();

  engine::Handle<engine::Text> text_;
  bool hasTarget_ = true;
};
