#pragma once
// The one-time internet check of a scene's start: CheckNetwork and CheckNetOneObject each ask for
// the "Ads" asset's connectivityCheckUrl once, when they first run, and show or hide their objects by
// the answer. Until it arrives every object keeps its scene visibility. The request gives up after the
// asset's connectivityTimeoutSeconds, so a network that swallows packets ends offline rather than
// never. Without the asset the check counts as offline at once. Controls marked AdsOnly stay hidden
// while ads are off, online or not.
#include <memory>

#include "platform/engine/engine.hpp"

// Sends the check; null without the "Ads" asset.
std::shared_ptr<engine::WebRequest> SendConnectivityCheck();
// Online: the check finished without an error (an HTTP error status counts as offline).
bool IsOnline(const engine::WebRequest* check);

class CheckNetwork : public engine::Component {
 public:
  engine::Handle<engine::GameObject> WatchRewardbtn;  // shown online
  engine::Handle<engine::Image> BlockMap1;            // these four shown offline
  engine::Handle<engine::Image> BlockMap2;
  engine::Handle<engine::GameObject> CheckNetText;
  engine::Handle<engine::GameObject> RateBlock;

  void OnStarted() override { StartRoutine(CheckInternetConnection()); }

 private:
  engine::Routine CheckInternetConnection();
};

class CheckNetOneObject : public engine::Component {
 public:
  engine::Handle<engine::GameObject> ObjectToCheck;  // shown online
  engine::Handle<engine::GameObject> Ratesbtn;       // shown offline

  void OnStarted() override { StartRoutine(CheckInternetConnection()); }

 private:
  engine::Routine CheckInternetConnection();
};
