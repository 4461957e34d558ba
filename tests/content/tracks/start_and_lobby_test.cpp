// Where a run begins and where a refused online race lands: the start scene starts the stored
// track offline (the first real track when none is stored, with an error when the stored scene is
// no track), and the lobby's placeholder says why and goes back to the start after two seconds,
// paused or not.
#include <gtest/gtest.h>

#include <string>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/lobby_placeholder.hpp"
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

TEST(LobbyPlaceholder, ShowsWhyAndReturnsToTheStartAfterTwoUnscaledSeconds) {
  engine::Engine e;
  Register(e);
  e.LoadScene(kLobbySceneIndex);
  e.Step(kFrame);
  ASSERT_EQ(e.activeScene().name(), "Lobby");
  const auto* label = e.FindFirst<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, kLobbyPlaceholderMessage);

  // A race paused online-less may leave time stopped; the way back must not wait for it.
  e.time().setTimeScale(0);
  int left = -1;
  const auto watch =
      e.activeSceneChanged.Subscribe([&](const engine::SceneRef&, const engine::SceneRef& next) {
        if (left < 0) left = next.buildIndex;
      });
  e.RunFor(1.8, kFrame);
  EXPECT_EQ(left, -1) << "left the lobby early";
  e.RunFor(0.4, kFrame);
  EXPECT_EQ(left, kStartSceneIndex);
  e.activeSceneChanged.Unsubscribe(watch);
}

}  // namespace
}  // namespace content
