#pragma once
// Interstitials. InterstitialGen2 shows one when its button is pressed, InterstitialNoClick as soon
// as it first runs, and InterstitialGen3 (the component of a loading scene) starts loading the
// stored track when it first runs and shows one only when asked. Each writes a log line when the
// interstitial closes. With ads switched off none is asked for; a placement whose interstitial is
// still up asks for no second one.
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"

class InterstitialGen2 : public engine::Component {
 public:
  void ShowInterstitial();
  // "Interstitial closed from: <advertiser> -> Resume Game ", the advertiser's name masked.
  void InterstitialClosed(const std::string& advertiser);

 protected:
  // Runs once the interstitial has closed, after the log line.
  virtual void AfterInterstitial() {}
  bool showing_ = false;
};

class InterstitialNoClick : public InterstitialGen2 {
 public:
  void OnStarted() override { ShowInterstitial(); }
};

class InterstitialGen3 : public InterstitialGen2 {
 public:
  // The background load of the stored track ("SelectedLevelIndex", 1 when absent); the track
  // replaces this scene once it has loaded.
  std::shared_ptr<engine::SceneLoadOperation> async;

  void OnStarted() override { OpenScene(); }
  void OpenScene();
};
