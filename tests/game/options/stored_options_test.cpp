// The stored track, the one reader of "SelectedLevelIndex": a race track of the build list as
// stored, else the first race track, with one warning a run when a stored value is set aside. The
// number of rivals, read with its default and brought into its range the same way.
#include "game/options/stored_options.hpp"

#include <gtest/gtest.h>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/test_track.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "platform/engine/engine.hpp"

namespace options {
namespace {

TEST(StoredTrack, TheRaceTracksAreTheCataloguesAndTheFirstIsANewPlayers) {
  engine::Engine e;
  content::Register(e);
  EXPECT_EQ(RaceTracks(e.buildList()), (std::vector<int>{content::kHarbourSceneIndex, content::kCanyonSceneIndex,
                                                         content::kMidnightSceneIndex}));
}

struct StoredCase {
  const char* name;
  int stored;   // -1: nothing stored
  int started;  // the track a run without the menu starts
  bool warned;
};

TEST(StoredTrack, IsTheStoredRaceTrackOrTheFirstRaceTrack) {
  const StoredCase cases[] = {
      {"nothing stored", -1, content::kHarbourSceneIndex, false},
      {"a real track", 12, 12, false},
      {"the test track", content::kTestTrackSceneIndex, content::kHarbourSceneIndex, true},
      {"the lobby", content::kLobbySceneIndex, content::kHarbourSceneIndex, true},
      {"the menu", content::kStartSceneIndex, content::kHarbourSceneIndex, true},
      {"no scene", 99, content::kHarbourSceneIndex, true},
  };
  for (const StoredCase& c : cases) {
    engine::Engine e;
    content::Register(e);
    if (c.stored >= 0) e.preferences().SetInt("SelectedLevelIndex", c.stored);
    engine::LogCapture log;
    EXPECT_EQ(StoredTrack(e), c.started) << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is not a track of this build"), c.warned) << c.name;
    EXPECT_EQ(StoredTrack(e), c.started) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u) << c.name << ": once a run";
  }
}

TEST(StoredRivals, IsNoneWhileAbsentAndTheStoredNumberBroughtIntoZeroToSeven) {
  struct Case {
    int stored;  // -100: nothing stored
    int read;
    bool warned;
  };
  for (const Case& c : {Case{-100, 0, false}, Case{0, 0, false}, Case{3, 3, false}, Case{7, 7, false},
                        Case{8, 7, true}, Case{-1, 0, true}, Case{2147483647, 7, true}}) {
    engine::Engine e;
    if (c.stored != -100) e.preferences().SetInt("Rivals", c.stored);
    engine::LogCapture log;
    EXPECT_EQ(StoredRivals(e.preferences()), c.read) << c.stored;
    EXPECT_EQ(StoredRivals(e.preferences()), c.read) << c.stored;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u) << c.stored << ": once a run";
    if (c.stored != -100) {
      EXPECT_EQ(e.preferences().GetInt("Rivals", -100), c.stored) << "the stored value is kept";
    }
  }
}

}  // namespace
}  // namespace options
