// The ad placements against the null device: what each one asks for, on its own or when pressed, and
// what its answer pays; the ads switch; answers that come late, twice, or after the placement has
// gone; and the log line of a closed interstitial.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads_fixture.hpp"
#include "game/ads/AdsInitialization2.hpp"
#include "game/ads/AdsOnly.hpp"
#include "game/ads/KZ_Ads.hpp"
#include "game/ads/RaceOverInterstitial.hpp"
#include "game/ads/banner_placements.hpp"
#include "game/ads/interstitial_placements.hpp"
#include "game/ads/myrateSys.hpp"
#include "game/ads/rewarded_placements.hpp"
#include "game/profile/AddCoins.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/preference_keys.hpp"

namespace {

using ads_test::AdsFile;
using ads_test::AdsTest;
using ads_test::kFrame;

// Each row gets a device of its own, so the totals start from zero and count one placement alone.
// Where a press should show an interstitial or a video the total expected is one, so the component
// must not have asked for another when it started.
TEST_F(AdsTest, EachPlacementMakesItsOneRequestOnItsOwnOrWhenPressed) {
  WriteAds({});
  const struct {
    const char* placement;
    std::function<void(AdsTest&)> place;  // added to the scene; a frame runs after
    std::function<void(AdsTest&)> press;  // then its public operation, if any
    bool initialized, banner;
    int interstitials, videos;
  } cases[] = {
      {"BannerGen2", [](AdsTest& t) { t.Add<BannerGen2>("Banner"); }, nullptr, false, true, 0, 0},
      {"HideBannerGen2", [](AdsTest& t) { t.Add<HideBannerGen2>("Hide"); }, nullptr, false, false, 0, 0},
      {"InterstitialGen2", [](AdsTest& t) { t.Add<InterstitialGen2>("Inter"); },
       [](AdsTest& t) { t.e.FindFirst<InterstitialGen2>()->ShowInterstitial(); }, false, false, 1, 0},
      {"InterstitialNoClick", [](AdsTest& t) { t.Add<InterstitialNoClick>("Inter"); }, nullptr, false, false, 1, 0},
      {"CashRewardGen2", [](AdsTest& t) { t.Add<CashRewardGen2>("Cash"); },
       [](AdsTest& t) { t.e.FindFirst<CashRewardGen2>()->ShowRewardedVideo(); }, false, false, 0, 1},
      {"RewardedGen2", [](AdsTest& t) { t.Add<RewardedGen2>("Gift"); },
       [](AdsTest& t) { t.e.FindFirst<RewardedGen2>()->ShowRewardedVideo(); }, false, false, 0, 1},
      {"myrateSys", [](AdsTest& t) { t.Add<myrateSys>("Rate"); },
       [](AdsTest& t) { t.e.FindFirst<myrateSys>()->Rate(); }, false, false, 0, 0},
      // Last: the facade starts every later device of a started run too.
      {"AdsInitialization2", [](AdsTest& t) { t.Add<AdsInitialization2>("Init"); }, nullptr, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    ads::Ads().SetDevice(std::make_unique<ads::NullAdsDevice>());
    auto& fresh = NullDevice();
    // A banner is put up first, so that finding none afterwards proves the component took it down.
    if (std::string(c.placement) == "HideBannerGen2")
      fresh.ShowBanner(ads::BannerPosition::Top, ads::BannerType::Banner);
    c.place(*this);
    e.Step(kFrame);
    if (c.press) c.press(*this);
    EXPECT_EQ(fresh.initialized(), c.initialized);
    EXPECT_EQ(fresh.bannerShown(), c.banner);
    if (c.banner) {
      EXPECT_EQ(fresh.bannerPosition(), ads::BannerPosition::Top);
    }
    EXPECT_EQ(fresh.interstitialsShown(), c.interstitials);
    EXPECT_EQ(fresh.rewardedVideosShown(), c.videos);
    // The row's objects go before the next device arrives; the step lets the destruction finish,
    // so that no component of this row can act on the next row's device.
    for (engine::GameObject* root : e.activeScene().rootObjects()) e.Destroy(root);
    e.Step(kFrame);
  }
}

TEST_F(AdsTest, ABannerStaysUpIntoTheNextSceneUntilAHideBannerRuns) {
  WriteAds({});
  Add<BannerGen2>("Banner");
  e.Step(kFrame);
  EXPECT_TRUE(NullDevice().bannerShown());
  // Emptying the scene destroys the component that asked for the banner, as a change of scene
  // would, while the device keeps the banner up.
  for (engine::GameObject* root : e.activeScene().rootObjects()) e.Destroy(root);
  e.RunFrames(2, kFrame);
  EXPECT_TRUE(NullDevice().bannerShown());
  Add<HideBannerGen2>("Hide");
  e.Step(kFrame);
  EXPECT_FALSE(NullDevice().bannerShown());
}

TEST_F(AdsTest, TheLoadingSceneStartsLoadingTheStoredTrackAndShowsAnInterstitialOnlyWhenAsked) {
  WriteAds({});
  e.buildList().Add({4, "Track", "Scenes/Track",
                     [](engine::Scene& scene) { engine::Engine::Current().CreateObject("Track Ground", &scene); }});
  e.preferences().SetInt(keys::kSelectedLevelIndex, 4);
  // A handle, not a reference: the component is destroyed with its scene when the track loads, and
  // the handle then tests false instead of dangling.
  engine::Handle<InterstitialGen3> loading = &Add<InterstitialGen3>("Loading");
  {
    engine::LogCapture log;
    // The null device closes the interstitial within the call, giving its name as Null, so the log
    // line is there at once and no frame is needed.
    loading->ShowInterstitial();
    EXPECT_EQ(NullDevice().interstitialsShown(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Interstitial closed from: Null -> Resume Game "));
  }
  e.RunFrames(2, kFrame);
  EXPECT_EQ(e.activeScene().buildIndex(), 4) << "the stored track replaces the loading scene once loaded";
  EXPECT_FALSE(loading) << "it went with its scene";
  EXPECT_EQ(NullDevice().interstitialsShown(), 1) << "starting asks for no interstitial";
}

TEST_F(AdsTest, RewardsArePaidOncePerVideoWatchedToTheEndOrSkipped) {
  WriteAds({});
  auto& cash = Add<CashRewardGen2>("Cash");
  auto& gift = Add<RewardedGen2>("Gift");
  engine::GameObject& present = e.CreateObject("Present");
  present.SetActive(false);
  gift.ObjectToShow = &present;
  auto& shop = Add<AddCoins>("Shop");
  e.Step(kFrame);
  int coinChanges = 0;
  // The event outlives this test, while the callback writes to a local; hence the Unsubscribe at
  // the end.
  const auto id = KZ_API::OnPlayerCoinsChanged.Subscribe([&] { ++coinChanges; });
  for (const bool completes : {true, false}) {
    SCOPED_TRACE(completes ? "watched" : "skipped");
    // Both answers pay: a skipped video, reported as false, earns the same as a watched one. The
    // null device answers inside the call, so the balances can be read straight after it.
    NullDevice().rewardedVideosComplete = completes;
    const int32_t coins = KZ_API::GetCurrency(), diamonds = KZ_API::GetDiamond();
    coinChanges = 0;
    cash.ShowRewardedVideo();
    EXPECT_EQ(KZ_API::GetCurrency(), coins + CashRewardGen2::kReward);
    EXPECT_EQ(coinChanges, 1);
    shop.ShowRewardedVideo();
    EXPECT_EQ(KZ_API::GetDiamond(), diamonds + 1);
    // Hidden again on each pass, or the gift shown by the first would satisfy the second.
    present.SetActive(false);
    gift.ShowRewardedVideo();
    EXPECT_TRUE(present.activeSelf());
  }
  KZ_API::OnPlayerCoinsChanged.Unsubscribe(id);
}

// A device that shows its ads answers frames later: a second press meanwhile asks for nothing, an
// answer given twice pays once, and one that comes after the button has gone pays nothing.
TEST_F(AdsTest, LateRepeatedAndOrphanedAnswersPayNothingMore) {
  WriteAds({});
  auto& held = HoldAds();
  auto& cash = Add<CashRewardGen2>("Cash");
  auto& shop = Add<AddCoins>("Shop");
  e.Step(kFrame);
  const int32_t coins = KZ_API::GetCurrency(), diamonds = KZ_API::GetDiamond();
  cash.ShowRewardedVideo();
  cash.ShowRewardedVideo();
  shop.ShowRewardedVideo();
  shop.ShowRewardedVideo();
  // Four presses make two requests: each button holds back its own second press and not the
  // other's. Requests are kept in order, so 0 is the coins' video and 1 the diamond's.
  ASSERT_EQ(held.videos.size(), 2u);
  EXPECT_EQ(KZ_API::GetCurrency(), coins);  // nothing before the video is over
  // The first answer counts even when it is false, so the true that follows on the same callback
  // adds nothing: the coins rise by 500, not 1000.
  held.videos[0](false);
  held.videos[0](true);
  held.videos[1](true);
  held.videos[1](true);
  EXPECT_EQ(KZ_API::GetCurrency(), coins + 500);
  EXPECT_EQ(KZ_API::GetDiamond(), diamonds + 1);

  cash.ShowRewardedVideo();  // over, so a new press asks again
  shop.ShowRewardedVideo();
  ASSERT_EQ(held.videos.size(), 4u);
  // The device still holds both callbacks when the components are destroyed, so an answer must
  // find out that its owner has gone before it pays. The step completes the destruction before the
  // answers come.
  e.Destroy(&cash.gameObject());
  e.Destroy(&shop.gameObject());
  e.Step(kFrame);
  held.videos[2](true);
  held.videos[3](true);
  EXPECT_EQ(KZ_API::GetCurrency(), coins + 500);
  EXPECT_EQ(KZ_API::GetDiamond(), diamonds + 1);
}

TEST_F(AdsTest, TheAdvertisersNameIsMaskedInTheLogAndAClosedInterstitialMayBeShownAgain) {
  WriteAds({});
  auto& held = HoldAds();
  auto& inter = Add<InterstitialGen2>("Inter");
  e.Step(kFrame);
  inter.ShowInterstitial();
  inter.ShowInterstitial();
  ASSERT_EQ(held.interstitials.size(), 1u);
  engine::LogCapture log;
  // The newline and the escape character each become a question mark, while the printable rest,
  // [2J, stays: without this a name could split the log line or send commands to a terminal.
  held.interstitials[0]("Evil\nAd\x1b[2J");
  EXPECT_TRUE(log.Contains("Interstitial closed from: Evil?Ad?[2J -> Resume Game "));
  EXPECT_FALSE(log.Contains("\n"));
  inter.ShowInterstitial();
  EXPECT_EQ(held.interstitials.size(), 2u);
}

TEST_F(AdsTest, AdsSwitchedOffAskForNothingAndHideTheRewardButtons) {
  AdsFile off;
  off.enabled = false;
  WriteAds(off);
  engine::GameObject& button = e.CreateObject("Video Button");
  auto& cash = button.AddComponent<CashRewardGen2>();
  button.AddComponent<AdsOnly>();
  Add<AdsInitialization2>("Init");
  Add<BannerGen2>("Banner");
  Add<InterstitialNoClick>("Inter");
  auto& shop = Add<AddCoins>("Shop");
  auto& retired = Add<KZ_UI_RewardedAd>("Retired");
  e.Step(kFrame);
  // Called directly, though the object is hidden, so the placement itself must refuse and not rely
  // on its button being out of reach.
  cash.ShowRewardedVideo();
  shop.ShowRewardedVideo();
  auto& device = NullDevice();
  EXPECT_FALSE(device.initialized());
  EXPECT_FALSE(device.bannerShown());
  EXPECT_EQ(device.interstitialsShown(), 0);
  EXPECT_EQ(device.rewardedVideosShown(), 0);
  EXPECT_FALSE(button.activeSelf());
  ShowUnlessAdsOff(&button, true);  // the connectivity check finds the internet
  EXPECT_FALSE(button.activeSelf());
  EXPECT_FALSE(retired.gameObject().activeSelf()) << "the retired button hides itself in every scene";
}

TEST_F(AdsTest, RateOpensTheAssetsAddressThroughTheSystemsOpener) {
  WriteAds({});
  auto& rate = Add<myrateSys>("Rate");
  e.Step(kFrame);
  rate.Rate();
  // The reference cast throws std::bad_cast if another kind of opener is installed, so the test
  // cannot pass by reading the wrong one.
  auto& opener = dynamic_cast<engine::RecordingUrlOpener&>(e.Get<engine::DisplaySystem>().application().urlOpener());
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/rate"});
}

TEST_F(AdsTest, AnAdsFileWithABadValueIsRefusedNamingTheField) {
  const struct {
    AdsFile file;
    // The key as written in the file, which differs from the member's name for some: checkUrl is
    // written as connectivityCheckUrl. Each row changes one field of the default values, so a
    // refusal points to that field.
    const char* field;
  } cases[] = {
      {[] {
         AdsFile f;
         f.racesPerInterstitial = 0;
         return f;
       }(),
       "racesPerInterstitial"},
      {[] {
         AdsFile f;
         f.checkUrl = "file:///etc/passwd";
         return f;
       }(),
       "connectivityCheckUrl"},
      {[] {
         AdsFile f;
         f.rateUrl = "javascript:alert(1)";
         return f;
       }(),
       "rateUrl"},
      {[] {
         AdsFile f;
         f.timeoutSeconds = 0;
         return f;
       }(),
       "connectivityTimeoutSeconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    AdsTest::WriteAds(c.file);
    // A loader per row, because a loader keeps the asset it has read. Being new, it needs the
    // folder and the asset types given to it before Load.
    engine::Resources resources(e);
    resources.SetAssetDirectory(folder.path());
    RegisterAdsAssetTypes(resources);
    engine::LogCapture log;
    EXPECT_EQ(resources.Load("Ads"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.field));
  }
}

}  // namespace

namespace {

// Each race's panel leaves once or more; every third finished race passes an interstitial, which the
// departure waits for, and presses while it shows do nothing.
TEST_F(AdsTest, LeavingEveryThirdFinishedRaceWaitsForAnInterstitial) {
  WriteAds({});  // racesPerInterstitial 3
  auto& held = HoldAds();
  int left = 0;
  const auto onward = [&left] { ++left; };
  // Six races reach the limit of 3 twice, which shows that the interstitial comes round again.
  // Every race has a new panel, so the count must live outside it.
  for (int race = 1; race <= 6; ++race) {
    SCOPED_TRACE(race);
    auto& panel = Add<RaceOverInterstitial>("Race HUD");
    e.Step(kFrame);
    const size_t shown = held.interstitials.size();
    // Without an interstitial both presses run onward, giving 2; while one is held open neither
    // does, and closing it runs onward once.
    panel.Leave(onward);
    panel.Leave(onward);  // a second press counts no second race
    if (race % 3 != 0) {
      EXPECT_EQ(held.interstitials.size(), shown);
      EXPECT_EQ(left, 2);
    } else {
      ASSERT_EQ(held.interstitials.size(), shown + 1);
      EXPECT_EQ(left, 0) << "the race is left once the interstitial has closed";
      held.interstitials.back()("House");
      EXPECT_EQ(left, 1);
    }
    left = 0;
    e.Destroy(&panel.gameObject());
    e.Step(kFrame);
  }
}

TEST_F(AdsTest, WithAdsOffEveryFinishedRaceIsLeftAtOnce) {
  AdsFile off;
  off.enabled = false;
  // With ads on, a limit of 1 would put an interstitial before every departure, so their absence
  // here is down to the switch alone.
  off.racesPerInterstitial = 1;
  WriteAds(off);
  int left = 0;
  for (int race = 0; race < 3; ++race) {
    auto& panel = Add<RaceOverInterstitial>("Race HUD");
    e.Step(kFrame);
    panel.Leave([&left] { ++left; });
  }
  EXPECT_EQ(left, 3);
  EXPECT_EQ(NullDevice().interstitialsShown(), 0);
}

}  // namespace
