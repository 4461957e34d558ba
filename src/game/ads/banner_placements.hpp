#pragma once
// The top banner: BannerGen2 shows it when it first runs, HideBannerGen2 takes it down. The banner
// stays up across scenes until a hide. With ads switched off no banner is asked for.
#include "platform/engine/engine.hpp"

class BannerGen2 : public engine::Component {
 public:
  void OnStarted() override { ShawBanner(); }
  // The standard banner at the top.
  void ShawBanner();
  void HideBanner();
};

class HideBannerGen2 : public engine::Component {
 public:
  void OnStarted() override { HideBanner(); }
  void HideBanner();
};
