#pragma once
// The ads package: what game code includes to show ads. One facade per engine, reached with
// ads::Ads(), over a device that serves the ads. The default device is the null one: it shows
// nothing and answers every request at once, so headless runs and tests never wait for an ad.
//
//   ads::Ads().Initialize();
//   ads::Ads().ShowRewardedVideo([](bool completed) { ... pay the reward ... });
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/event.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/module.hpp"
#include "platform/localization/localization.hpp"

namespace engine {
class Engine;
class LineArt;
}

namespace ads {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner };

// The height a top banner takes on a 1920 x 1080 reference canvas (canvas units): screens that show
// one keep their top controls below it.
inline constexpr float kTopBannerHeight = 80;

// What the game's own ads promote: an item of the catalogue the player does not own yet. Set by the
// scene that knows the catalogue; a device that draws its own ads asks for it when it shows one.
struct HouseOffer {
  localization::Words caption;  // what it is and what it costs
  // Draws the item's picture on `art`, a part `size` canvas units big.
  std::function<void(engine::LineArt& art, engine::Vec2 size)> drawPicture;
  std::function<void()> open;  // shows the item where it can be bought
};
// The offer of the moment, or none when there is nothing left to promote.
using HouseOffers = std::function<std::optional<HouseOffer>()>;

// Called once an interstitial has closed, with the name of the advertiser that served it.
using InterstitialClosed = std::function<void(const std::string& advertiser)>;
// Called once a rewarded video is over: whether it was watched to the end.
using RewardedVideoCompleted = std::function<void(bool completed)>;

// What serves the ads. Every callback is called exactly once per request.
class AdsDevice {
 public:
  virtual ~AdsDevice() = default;
  virtual void Initialize() = 0;
  virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial(InterstitialClosed closed) = 0;
  virtual void ShowRewardedVideo(RewardedVideoCompleted completed) = 0;
};

// Shows nothing; every request is answered before it returns. Tests pick how a video ends.
class NullAdsDevice final : public AdsDevice {
 public:
  static constexpr const char* kAdvertiser = "Null";

  bool rewardedVideosComplete = true;  // false: every video is reported skipped

  void Initialize() override { initialized_ = true; }
  void ShowBanner(BannerPosition position, BannerType type) override;
  void HideBanner() override { bannerShown_ = false; }
  void ShowInterstitial(InterstitialClosed closed) override;
  void ShowRewardedVideo(RewardedVideoCompleted completed) override;

  bool initialized() const { return initialized_; }
  bool bannerShown() const { return bannerShown_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  int interstitialsShown() const { return interstitials_; }
  int rewardedVideosShown() const { return rewardedVideos_; }

 private:
  bool initialized_ = false;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  int interstitials_ = 0;
  int rewardedVideos_ = 0;
};

// The package's facade: passes each request to the device.
class Advertisements final : public engine::Module {
 public:
  explicit Advertisements(engine::Engine&);

  AdsDevice& device() { return *device_; }
  // The device that serves the ads from now on; nullptr puts the null device back.
  void SetDevice(std::unique_ptr<AdsDevice> device);

  void Initialize();
  bool initialized() const { return initialized_; }
  void ShowBanner(BannerPosition position, BannerType type);
  void HideBanner();
  void ShowInterstitial(InterstitialClosed closed);
  void ShowRewardedVideo(RewardedVideoCompleted completed);

  // Raised by a device that covers the screen with an ad: true as the ad shows, false once it has
  // gone, before the request's callback runs. The game holds its clock and sound meanwhile.
  using onFullScreenAd = engine::Event<bool>;
  static inline onFullScreenAd OnFullScreenAd;

  void SetHouseOffers(HouseOffers offers) { houseOffers_ = std::move(offers); }
  std::optional<HouseOffer> CurrentHouseOffer() const;

 private:
  std::unique_ptr<AdsDevice> device_;
  bool initialized_ = false;
  HouseOffers houseOffers_;
};

// The facade of the current engine, made on first use.
Advertisements& Ads();

}  // namespace ads
