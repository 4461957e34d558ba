// Where a run without the menu begins: the stored track (the first real track when none is stored,
// with an error when the stored scene is no track).
#include <gtest/gtest.h>

#include <string>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/stored_track.hpp"
#include "platform/engine/engine.hpp"

namespace content {
namespace {

struct StoredCase {
  const char* name;
  int stored;   // -1: nothing stored
  int started;  // the track a run without the menu starts
  bool error;
};

TEST(StoredTrack, IsTheStoredRaceTrackOrTheDefaultTrack) {
  const StoredCase cases[] = {
      {"nothing stored", -1, kDefaultTrackSceneIndex, false},
      {"a real track", 12, 12, false},
      {"the test track", 10, 10, false},
      {"the lobby", kLobbySceneIndex, kDefaultTrackSceneIndex, true},
      {"the menu", kStartSceneIndex, kDefaultTrackSceneIndex, true},
      {"no scene", 99, kDefaultTrackSceneIndex, true},
  };
  for (const StoredCase& c : cases) {
    engine::Engine e;
    Register(e);
    if (c.stored >= 0) e.preferences().SetInt("SelectedLevelIndex", c.stored);
    engine::LogCapture log;
    EXPECT_EQ(StoredTrack(e), c.started) << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not a track of this build"), c.error) << c.name;
  }
}

}  // namespace
}  // namespace content
