// The two scene buttons: the plain one opens the named scene at the end of the frame, the other
// fades to its colour first and opens the scene under the closed cover.
#include <gtest/gtest.h>

#include <string>

#include "game/scenery/ChangeScene.hpp"
#include "game/scenery/DemoScript.hpp"
#include "platform/engine/engine.hpp"
#include "platform/fade/fade.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test starts with the main menu open and the Lobby on the build list. The step after
// LoadScene matters, since the scene only opens at the end of a frame.
class SceneButtons : public ::testing::Test {
 protected:
  SceneButtons() {
    for (const auto& [index, name] : {std::pair{1, "MainMenu"}, std::pair{3, "Lobby"}})
      e.buildList().Add({index, name, std::string("Scenes/") + name + ".scene", [](engine::Scene&) {}});
    e.LoadScene(1);
    e.Step(kFrame);
  }
  engine::Engine e;
};

TEST_F(SceneButtons, ThePlainButtonOpensTheNamedSceneAtTheEndOfTheFrame) {
  e.CreateObject("Button").AddComponent<ChangeScene>().LoadLevel("Lobby");
  e.Step(kFrame);
  EXPECT_EQ(e.activeScene().name(), "Lobby");
  EXPECT_FALSE(fade::Fading());
  // The capture starts after the Lobby has opened, so the count below covers only the failed load.
  // "Garage" is not on the build list: the request logs one error and leaves the open scene alone.
  engine::LogCapture log;
  e.CreateObject("Other Button").AddComponent<ChangeScene>().LoadLevel("Garage");
  e.Step(kFrame);
  EXPECT_EQ(e.activeScene().name(), "Lobby");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SceneButtons, TheFadingButtonCoversTheScreenInItsColourBeforeTheSceneOpens) {
  auto& demo = e.CreateObject("Button").AddComponent<DemoScript>();
  EXPECT_EQ(demo.loadToColor, engine::Color::White());
  demo.scene = "Lobby";
  demo.loadToColor = {0.1f, 0.2f, 0.3f, 1};
  demo.GoFade();
  ASSERT_TRUE(fade::Fading());
  // Half a fade time in, the cover's alpha should be about 0.5. The tolerance of 0.05 leaves room
  // for time advancing in whole frames.
  e.RunFor(fade::kFadeSeconds / 2, kFrame);
  EXPECT_EQ(e.activeScene().name(), "MainMenu") << "half way down the scene is still the menu";
  const engine::Color cover = e.FindObject("Scene Fade")->GetComponent<engine::Image>()->color;
  EXPECT_FLOAT_EQ(cover.b, 0.3f);
  EXPECT_NEAR(cover.a, 0.5f, 0.05f);
  // This brings the total to one and a half fade times, past the full cover where the scene
  // changes. The next run ends at two and a half, when the cover has cleared as well.
  e.RunFor(fade::kFadeSeconds, kFrame);
  EXPECT_EQ(e.activeScene().name(), "Lobby");
  e.RunFor(fade::kFadeSeconds, kFrame);
  EXPECT_FALSE(fade::Fading());
}

}  // namespace
