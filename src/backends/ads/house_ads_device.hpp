#pragma once
// The window's ads: the game's own promotions, drawn by the game's interface. The banner is a strip
// across the top that promotes an item of the catalogue the player does not own yet (the facade's
// house offer: its picture and price) and opens it when clicked; interstitials and rewarded videos
// are full-screen cards (house_ad_card.hpp), shown one at a time in the order asked for. While a card
// shows, the facade's OnFullScreenAd says so, and the game holds its clock and its sound.
// It makes no network request, collects nothing and stores nothing.
#include <deque>
#include <functional>
#include <memory>

#include "backends/ads/house_ad_card.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"

namespace backends {

class HouseAdsDevice final : public ads::AdsDevice {
 public:
  static constexpr const char* kAdvertiser = "Sideways House Ads";
  static constexpr int kSortOrder = 50;  // over every screen of the game, under the scene fade

  explicit HouseAdsDevice(engine::Engine& engine) : engine_(engine) {}

  void Initialize() override {}
  void ShowBanner(ads::BannerPosition position, ads::BannerType type) override;
  void HideBanner() override;
  void ShowInterstitial(ads::InterstitialClosed closed) override;
  void ShowRewardedVideo(ads::RewardedVideoCompleted completed) override;

  engine::GameObject* banner() const { return banner_.get(); }
  HouseAdCard* card() const { return card_.get(); }

 private:
  struct Request {
    HouseAdCard::Kind kind;
    std::function<void(bool completed)> ended;
  };
  engine::GameObject& Overlay();
  void Enqueue(Request request);
  void ShowNext();

  engine::Engine& engine_;
  engine::Handle<engine::GameObject> overlay_;
  engine::Handle<engine::GameObject> banner_;
  engine::Handle<HouseAdCard> card_;
  std::deque<Request> waiting_;
  // Cards hold a weak view of the device: one that outlives it reports to nobody.
  std::shared_ptr<HouseAdsDevice*> self_ = std::make_shared<HouseAdsDevice*>(this);
};

}  // namespace backends
