// The menu's track cards: each says what kind of race its track holds and the best score stored for
// it (or that there is none, also for a damaged value), and shows the track's picture drawn from its
// own layout, locked or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "content/tracks/track_catalogue.hpp"
#include "game/menu/menu_fixture.hpp"
#include "game/profile/best_scores.hpp"
#include "platform/localization/localization.hpp"

namespace {

using TrackCardsTest = MenuTest;

TEST_F(TrackCardsTest, EachCardShowsItsKindItsBestScoreAndItsPicture) {
  const struct {
    const char* track;
    const char* kind;
    std::optional<int32_t> stored;  // the best in the profile, if any
    const char* best;
  } cards[] = {{"Harbour", "COUNTDOWN 120 S", 23456, "BEST 23456"},
               {"Canyon", "FREE RIDE", std::nullopt, "NO BEST YET"},
               {"Midnight", "COUNTDOWN 100 S - NIGHT", -5, "NO BEST YET"}};
  ASSERT_EQ(content::Tracks().size(), std::size(cards)) << "a card a track";
  for (const auto& card : cards)
    if (card.stored) prefs.SetInt(best_scores::Key(card.track), *card.stored);
  engine::LogCapture log;
  OpenMenu();
  Click("Play Button");
  e.RunFrames(1, kFrame);
  ASSERT_TRUE(Shown("Track Select Panel"));
  for (const auto& card : cards) {
    SCOPED_TRACE(card.track);
    const std::string track = card.track;
    EXPECT_EQ(TextOf(track + " Kind"), card.kind);
    EXPECT_EQ(TextOf(track + " Best"), card.best);
    const auto* picture = Object(track + " Map").GetComponent<engine::LineArt>();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->strokes.size(), 3u) << "the centre line and both walls";
    for (const auto& stroke : picture->strokes) {
      EXPECT_GT(stroke.points.size(), 50u);
      for (const engine::Vec2& p : stroke.points)
        ASSERT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << "inside the picture: " << p.x << ", " << p.y;
    }
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"BestScore_Midnight\" holds -5"));
  EXPECT_EQ(prefs.GetInt(best_scores::Key("Midnight"), 0), -5) << "a damaged best is reported, not overwritten";
  EXPECT_TRUE(Shown("Canyon Lock")) << "a locked track still shows its picture beside the lock";
  EXPECT_TRUE(Shown("Canyon Map"));

  localization::Localization& languages = e.Get<localization::Localization>();
  const auto& locales = languages.availableLocales();
  const auto german = std::find_if(locales.begin(), locales.end(), [](const auto& l) { return l.identifier == "de"; });
  ASSERT_NE(german, locales.end());
  languages.SelectLocale(static_cast<int>(german - locales.begin()));
  e.RunFrames(1, kFrame);
  EXPECT_EQ(TextOf("Harbour Best"), "BESTWERT 23456");
  EXPECT_EQ(TextOf("Canyon Kind"), "FREIE FAHRT");
}

}  // namespace
