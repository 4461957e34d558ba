// Where a run without the menu begins and where a refused online race lands: the stored track (the
// first real track when none is stored, with an error when the stored scene is no track), and the
// lobby's placeholder says why and goes back to the menu after two seconds, paused or not.
#include <gtest/gtest.h>

#include <string>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/lobby_placeholder.hpp"
#include "content/stored_track.hpp"
#include "platform/engine/engine.hpp"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
