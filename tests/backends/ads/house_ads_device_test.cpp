// The window's house ads, drawn by the game's own interface (so they run headless too): an
// interstitial holds an offline race's clock and sound until its close control, which comes after a
// few seconds; a rewarded video pays once its card has closed, skipped or watched to the end; cards
// asked for while one shows wait their turn; the banner promotes the house offer and opens it.
#include "backends/ads/house_ads_device.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/rewarded_placements.hpp"
#include "game/hud/race_hud_fixture.hpp"
#include "game/profile/KZ_API.hpp"
#include "platform/ads/ads.hpp"

namespace {

using backends::HouseAdCard;
using backends::HouseAdsDevice;
constexpr float kFrame = 1.0f / 60.0f;

// Each test starts with a fresh HouseAdsDevice installed in the ads service that the game code
// itself calls, on top of the offline race of the base fixture. Tests ask for ads through
// ads::Ads() and use the device pointer only to look at the card or banner that came of it.
class HouseAdsTest : public hud_test::OfflineHudRace {
 protected:
  HouseAdsTest() {
    // The service takes ownership of the device, so the fixture fetches its own pointer back from
    // there. The cast is to a reference: another device type in its place would throw here and not
    // leave a null pointer for the tests to trip over.
    ads::Ads().SetDevice(std::make_unique<HouseAdsDevice>(e));
    device = &dynamic_cast<HouseAdsDevice&>(ads::Ads().device());
  }
  // These helpers go straight through device->card(), which is null while no card shows, so call
  // them only with a card up.
  engine::GameObject& CloseButton() { return device->card()->closeButton->gameObject(); }
  std::string CloseCaption() { return device->card()->closeCaption->text; }
  // Raises the click event itself, with no pointer involved and no check that the button is
  // active; a test that cares asserts activeSelf() first.
  void PressClose() { device->card()->closeButton->onClick.Raise(); }

  HouseAdsDevice* device = nullptr;
};

TEST_F(HouseAdsTest, AnInterstitialHoldsTheRaceClockAndSoundUntilItIsClosed) {
  LoadWithHud();
  StartRace();
  engine::AudioSystem& audio = e.Get<engine::AudioSystem>();
  std::vector<std::string> closedBy;
  ads::Ads().ShowInterstitial([&closedBy](const std::string& advertiser) { closedBy.push_back(advertiser); });
  e.Step(kFrame);
  ASSERT_NE(device->card(), nullptr);
  EXPECT_TRUE(manager->paused());
  EXPECT_EQ(e.time().timeScale(), 0);
  EXPECT_TRUE(audio.listenerPaused());
  const float timer = manager->currentTimer;

  // Stops half a second short of the close control. Close() is then called on the card directly,
  // past the hidden button, and must leave the callback unanswered and the race held.
  e.RunFor(HouseAdCard::kInterstitialCloseAfter - 0.5, kFrame);
  EXPECT_FALSE(CloseButton().activeSelf()) << "no close control in the first seconds";
  device->card()->Close();
  EXPECT_TRUE(closedBy.empty());
  EXPECT_EQ(manager->currentTimer, timer) << "the race clock stands still under the card";

  e.RunFor(1, kFrame);
  ASSERT_TRUE(CloseButton().activeSelf());
  // One handle serves both presses, so the second does not have to ask for a card that the first
  // has already begun to close.
  engine::Handle<engine::Button> close = device->card()->closeButton;
  close->onClick.Raise();
  close->onClick.Raise();  // the card is going: a second press answers nothing
  EXPECT_EQ(closedBy, std::vector<std::string>{HouseAdsDevice::kAdvertiser});
  EXPECT_FALSE(manager->paused());
  EXPECT_EQ(e.time().timeScale(), 1);
  EXPECT_FALSE(audio.listenerPaused());
  // The race timer counts down, so a lower value than the one noted under the card means that it
  // is running again.
  e.RunFor(1, kFrame);
  EXPECT_LT(manager->currentTimer, timer) << "the race runs on";
  EXPECT_EQ(device->card(), nullptr);
}

TEST_F(HouseAdsTest, APauseThePlayerChoseOutlastsTheInterstitial) {
  LoadWithHud();
  StartRace();
  manager->Pause();
  ads::Ads().ShowInterstitial(nullptr);
  e.RunFor(HouseAdCard::kInterstitialCloseAfter + 0.1, kFrame);
  PressClose();
  // Closing the card must not simply unpause: the race was paused before the card came, so the
  // pause and the time scale of 0 both stay.
  EXPECT_TRUE(manager->paused());
  EXPECT_EQ(e.time().timeScale(), 0);
}

TEST_F(HouseAdsTest, ARewardedVideoPaysOnceItsCardHasClosedSkippedOrWatchedAndCardsWaitTheirTurn) {
  LoadWithHud();
  auto& cash = e.CreateObject("Cash").AddComponent<CashRewardGen2>();
  e.Step(kFrame);
  const int32_t coins = KZ_API::GetCurrency();
  std::vector<bool> ends;
  ads::Ads().ShowRewardedVideo([&ends](bool completed) { ends.push_back(completed); });
  cash.ShowRewardedVideo();  // waits for the first card
  // A third card queued by this second call would show once the second had closed, and the checks
  // for no card and a single reward at the end would fail.
  cash.ShowRewardedVideo();  // its video is already asked for
  e.Step(kFrame);

  e.RunFor(HouseAdCard::kVideoSkipAfter + 0.1, kFrame);
  ASSERT_TRUE(CloseButton().activeSelf());
  EXPECT_EQ(CloseCaption(), "SKIP");
  PressClose();
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(KZ_API::GetCurrency(), coins) << "the waiting video has not played yet";
  e.Step(kFrame);
  ASSERT_NE(device->card(), nullptr) << "the second video shows once the first has gone";
  // The clock is still held after the handover from the first card to the second.
  EXPECT_EQ(e.time().timeScale(), 0);

  // Past the full length the caption turns from SKIP to CLOSE, and closing now counts as watched:
  // the reward is paid by that press, once.
  e.RunFor(HouseAdCard::kVideoLength + 0.1, kFrame);
  EXPECT_EQ(CloseCaption(), "CLOSE");
  EXPECT_EQ(KZ_API::GetCurrency(), coins) << "paid when the card closes, not before";
  PressClose();
  EXPECT_EQ(KZ_API::GetCurrency(), coins + CashRewardGen2::kReward);
  e.RunFor(1, kFrame);
  EXPECT_EQ(device->card(), nullptr);
  EXPECT_EQ(KZ_API::GetCurrency(), coins + CashRewardGen2::kReward);
  EXPECT_EQ(e.time().timeScale(), 1);
}

TEST_F(HouseAdsTest, TheBannerPromotesTheHouseOfferAndOpensIt) {
  LoadWithHud();
  e.Step(kFrame);  // the race has taken down any banner of the menu
  int opened = 0;
  // The offer is a string-table key with its arguments, a function that draws the picture and an
  // action for the button. The caption expected below is the table's text with "Drifter" and
  // "18000" filled in.
  ads::Ads().SetHouseOffers([&opened]() -> std::optional<ads::HouseOffer> {
    return ads::HouseOffer{{"ads.newCar", {"Drifter", "18000"}},
                           [](engine::LineArt& art, engine::Vec2) {
                             // Draws exactly one stroke, so a count of 1 on the banner's picture
                             // shows that this function drew it.
                             art.strokes.push_back({{{0, 0}, {1, 1}}});
                           },
                           [&opened] { ++opened; }};
  });
  ads::Ads().ShowBanner(ads::BannerPosition::Top, ads::BannerType::Banner);
  e.Step(kFrame);
  engine::GameObject* banner = device->banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->transform().Find("House Banner Caption")->gameObject().GetComponent<engine::Text>()->text,
            "NEW CAR  Drifter  18000 COINS");
  EXPECT_EQ(
      banner->transform().Find("House Banner Picture")->gameObject().GetComponent<engine::LineArt>()->strokes.size(),
      1u);
  banner->transform().Find("House Banner Button")->gameObject().GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(opened, 1);
  const engine::Rect strip = engine::CanvasSpaceRect(*banner);
  EXPECT_FLOAT_EQ(strip.height, ads::kTopBannerHeight);

  // With no offer source the banner still shows when asked for again, but without a button, as
  // there is nothing to open.
  ads::Ads().SetHouseOffers(nullptr);  // everything owned
  ads::Ads().ShowBanner(ads::BannerPosition::Top, ads::BannerType::Banner);
  e.Step(kFrame);
  EXPECT_EQ(device->banner()->transform().Find("House Banner Button"), nullptr);
  ads::Ads().HideBanner();
  e.Step(kFrame);
  EXPECT_EQ(device->banner(), nullptr);
}

}  // namespace
