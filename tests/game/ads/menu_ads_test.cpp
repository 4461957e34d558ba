// The ads in the main menu: at 800 x 600 and 1920 x 1080 no control of the menu lies under the top
// banner's strip; offline the video buttons hide, the offline line and the ONLINE ONLY covers show;
// and the house offer is the first car not owned, then the first track not bought, then nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads_fixture.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "game/menu/menu_fixture.hpp"
#include "game/profile/owned_maps.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/ads/ads.hpp"
#include "platform/localization/localization.hpp"

namespace {

class MenuAdsTest : public MenuTest {
 protected:
  // Offline for certain: the check asks a port nothing listens on.
  MenuAdsTest() {
    ads_test::AdsFile file;
    file.checkUrl = "http://127.0.0.1:9/";
    ads_test::UseAdsFile(e, folder, file);
  }
  // Frames in real time until the check has answered (a refused port answers at once), at most 10 s.
  void WaitForTheCheck() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Shown("No Internet Text") && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      e.Step(kFrame);
    }
  }

  test_support::TempDir folder{"sideways-menu-ads"};
};

TEST_F(MenuAdsTest, NoControlOfTheMenuLiesUnderTheBannerAtEitherSize) {
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    e.Get<engine::UiSystem>().screen() = {width, height};
    OpenMenu();
    const float top = Object("Main Menu").GetComponent<engine::Canvas>()->size().y;
    for (const char* open : {"", "Play Button", "Tracks Back Button", "Credits Button", "Options Button"}) {
      if (*open) Click(open);
      e.RunFrames(1, kFrame);
      e.VisitObjects(false, [&](const engine::GameObject& part) {
        if (part.GetComponent<engine::Button>() || part.GetComponent<engine::Text>()) {
          const engine::Rect rect = engine::CanvasSpaceRect(part);
          EXPECT_LE(rect.yMax(), top - ads::kTopBannerHeight + 0.5f) << part.name() << " after " << open;
        }
        return true;
      });
    }
  }
}

TEST_F(MenuAdsTest, OfflineTheVideoButtonsHideAndTheMenuSaysWhy) {
  OpenMenu();
  WaitForTheCheck();
  EXPECT_TRUE(Shown("No Internet Text"));
  EXPECT_FALSE(Object("Cash Video Button").activeSelf());
  EXPECT_FALSE(Object("Watch Video Button").activeSelf());
  EXPECT_TRUE(Object("Rate Block").activeSelf());
  int blocked = 0;
  for (const content::TrackEntry& track : content::Tracks())
    if (track.layout.mapPrice > 0 && Object(track.layout.name + " Online Block").activeSelf()) ++blocked;
  EXPECT_EQ(blocked, 2);
}

// The covers stop a purchase, not a race: an owned priced track stays playable offline.
TEST_F(MenuAdsTest, OfflineAnOwnedPricedTrackStaysPlayable) {
  std::vector<std::string> priced;
  for (const content::TrackEntry& track : content::Tracks())
    if (track.layout.mapPrice > 0) priced.push_back(track.layout.name);
  ASSERT_FALSE(priced.empty());
  prefs.SetString(keys::kOwnedMaps, mapsListToString(priced));
  OpenMenu();
  WaitForTheCheck();
  Click("Play Button");
  e.RunFrames(1, kFrame);
  for (const std::string& name : priced) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Shown(name + " Button"));
    EXPECT_FALSE(Shown(name + " Lock"));
  }
  Click(priced.front() + " Button");  // fails when anything covers it
}

TEST_F(MenuAdsTest, TheHouseOfferIsTheFirstCarNotOwnedThenTheFirstTrackThenNothing) {
  KZ_MainMenuManager& menu = OpenMenu();
  std::optional<ads::HouseOffer> offer = ads::Ads().CurrentHouseOffer();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->caption, (localization::Words{"ads.newCar", {"Drifter", "18000"}}));
  Click("Play Button");
  offer->open();
  e.RunFrames(1, kFrame);
  EXPECT_TRUE(Shown("Car Select Panel"));
  EXPECT_EQ(menu.selectedPlayerCarIndex, 1);
  EXPECT_EQ(ShownCar(), "Drifter");

  for (const char* car : {"Drifter", "GT"}) prefs.SetInt(std::string(car) + "Owned", 1);
  offer = ads::Ads().CurrentHouseOffer();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->caption.key, "ads.newTrack");
  offer->open();
  EXPECT_TRUE(Shown("Track Select Panel"));

  std::vector<std::string> tracks;
  for (const content::TrackEntry& track : content::Tracks()) tracks.push_back(track.layout.name);
  prefs.SetString(keys::kOwnedMaps, mapsListToString(tracks));
  EXPECT_FALSE(ads::Ads().CurrentHouseOffer());
}

}  // namespace
