#pragma once
// The interstitial between races: on the way from a finished race to the menu or into the next race,
// after every "racesPerInterstitial" finished races of the run (the "Ads" asset), the race-over
// panel's buttons go on only once the interstitial has closed. Presses while it shows are ignored.
// Other departures, and every one while ads are off, go on at once.
#include <functional>

#include "game/ads/interstitial_placements.hpp"

class RaceOverInterstitial : public InterstitialGen2 {
 public:
  // Counts the finished race and runs `onward` now, or after the interstitial when one is due.
  void Leave(std::function<void()> onward);

 protected:
  void AfterInterstitial() override;

 private:
  std::function<void()> onward_;
  bool counted_ = false;  // the race counts once, whatever is pressed after
  bool due_ = false;
};

// How many races have finished in this run since the last interstitial between races.
class InterstitialPacing final : public engine::Module {
 public:
  explicit InterstitialPacing(engine::Engine&) {}
  // Counts one finished race; true when an interstitial is due after `every` of them.
  bool CountRace(int every);

 private:
  int racesSinceLast_ = 0;
};
