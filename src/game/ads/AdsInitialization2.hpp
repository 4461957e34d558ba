#pragma once
// Starts the ads package when its object is created, before any placement asks for an ad. With ads
// switched off in the "Ads" asset it starts nothing.
#include "platform/engine/engine.hpp"

class AdsInitialization2 : public engine::Component {
 public:
  void OnCreated() override;
};
