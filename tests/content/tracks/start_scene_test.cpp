// Where a run begins: the start scene starts the stored track offline (the first real track when
// none is stored, with an error when the stored scene is no track).
#include <gtest/gtest.h>

#include <string>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct StoredTrack {
  const char* name;
  int stored;   // -1: nothing stored
  int started;  // the scene the start scene loads
  bool error;
};

TEST(StartScene, StartsTheStoredTrackOffline) {
  const StoredTrack cases[] = {
      {"nothing stored", -1, kDefaultTrackSceneIndex, false},
      {"a real track", 12, 12, false},
      {"the test track", 10, 10, false},
      {"the lobby", kLobbySceneIndex, kDefaultTrackSceneIndex, true},
      {"the start scene", kStartSceneIndex, kDefaultTrackSceneIndex, true},
      {"no scene", 99, kDefaultTrackSceneIndex, true},
  };
  for (const StoredTrack& c : cases) {
    engine::Engine e;
    Register(e);
    if (c.stored >= 0) e.preferences().SetInt("SelectedLevelIndex", c.stored);
    engine::LogCapture log;
    e.LoadScene(kStartSceneIndex);
    e.RunFrames(3, kFrame);
    EXPECT_EQ(e.activeScene().buildIndex(), c.started) << c.name;
    EXPECT_FALSE(vehicle::PreferenceHelper::GetBool(e.preferences(), "Multiplayer", true)) << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not a track of this build"), c.error) << c.name;
  }
}

}  // namespace
}  // namespace content
