// The scene fade: the cover closes over the old scene, the named scene loads under a closed cover,
// and the cover opens on the new one and goes; a bad request changes nothing.
#include "platform/fade/fade.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/engine.hpp"

namespace {

// One step of the tests. A change can be seen only at the end of a step, so the time tolerances
// below are counted in these frames.
constexpr float kFrame = 1.0f / 60.0f;

class SceneFade : public ::testing::Test {
 protected:
  // Each scene's loader keeps its own copy of the name, because it is called long after the loop
  // variable has gone. The last step leaves Menu as the scene shown.
  SceneFade() {
    for (const auto& [index, name] : {std::pair{0, "Menu"}, std::pair{1, "Track"}})
      e.buildList().Add({index, name, std::string("Scenes/") + name + ".scene",
                         [n = std::string(name)](engine::Scene&) { engine::CurrentEngine().CreateObject(n + " Ground"); }});
    e.LoadScene(0);
    e.Step(kFrame);
  }
  // Looks the cover up afresh on each call, so no pointer to it outlives a step in which the fade
  // removes it.
  const engine::Image* Cover() const {
    const engine::GameObject* cover = e.FindObject("Scene Fade");
    return cover ? cover->GetComponent<engine::Image>() : nullptr;
  }

  // One frame's view: the cover's opacity (-1 once it has gone) and the scene shown.
  struct Seen {
    // -1 lies outside the opacities 0 to 1, so a cover that has gone differs from one that is
    // fully clear.
    float cover;
    std::string scene;
  };
  Seen Look() { return {Cover() ? Cover()->color.a : -1, e.activeScene().name()}; }

  engine::Engine e;
};

TEST_F(SceneFade, ClosesOverTheOldSceneLoadsTheNamedOneUnderItAndOpensOnIt) {
  // With a time scale of 0 the game's time stands still, so the second pass ends only if the fade
  // counts unscaled time.
  for (const float timeScale : {1.0f, 0.0f}) {  // a paused race's fade still ends
    SCOPED_TRACE(timeScale);
    // The pass before ended in Track, so Menu has to be loaded again.
    e.LoadScene(0);
    e.Step(kFrame);
    e.time().setTimeScale(timeScale);
    const auto fading = fade::Initiate("Track", {1, 0, 0, 1});
    ASSERT_NE(fading, nullptr);
    EXPECT_TRUE(fade::Fading());
    EXPECT_EQ(e.FindObject("Scene Fade")->GetComponent<engine::Canvas>()->sortOrder, fade::kCoverSortOrder);
    float last = 0;
    bool closing = true;
    double covered = -1, gone = -1;
    // The limit of 200 frames is about 3.3 s. A cover that never goes leaves `gone` at -1, which
    // fails the check below instead of hanging the test.
    for (int frame = 0; frame < 200 && gone < 0; ++frame) {
      e.Step(kFrame);
      const Seen seen = Look();
      const double now = (frame + 1) * kFrame;
      if (seen.cover < 0) {
        gone = now;
        break;
      }
      EXPECT_FLOAT_EQ(Cover()->color.r, 1);
      if (seen.scene == "Menu") {
        EXPECT_GE(seen.cover, last) << "the cover only closes over the old scene";
        EXPECT_FALSE(fading->isDone());
      } else {
        if (closing) {
          EXPECT_FLOAT_EQ(seen.cover, 1) << "the new scene first shows under a closed cover";
          EXPECT_TRUE(fading->isDone());
          covered = now;
          closing = false;
        }
        // On the first frame of the new scene `last` still comes from the old one. As the cover is
        // then 1, this also demands that the old scene was seen fully covered one frame earlier.
        EXPECT_LE(seen.cover, last) << "and then the cover only opens";
      }
      last = seen.cover;
    }
    EXPECT_NEAR(covered, fade::kFadeSeconds, 3 * kFrame);
    EXPECT_NEAR(gone, 2 * fade::kFadeSeconds, 5 * kFrame);
    EXPECT_EQ(e.activeScene().name(), "Track");
    EXPECT_FALSE(fade::Fading());
    e.time().setTimeScale(1);
  }
}

TEST_F(SceneFade, TheSpeedMultiplierShortensTheFadeAndOneNotAboveZeroRunsAtOne) {
  // The multiplier divides the closing time, so 2 halves it. Not-a-number has its own case because
  // it compares false with everything: a plain "<= 0" check would let it through.
  const struct {
    const char* what;
    float multiplier;
    float closedAfter;  // s
    size_t errors;
  } cases[] = {{"twice as fast", 2, fade::kFadeSeconds / 2, 0},
               {"zero", 0, fade::kFadeSeconds, 1},
               {"negative", -3, fade::kFadeSeconds, 1},
               {"not a number", std::numeric_limits<float>::quiet_NaN(), fade::kFadeSeconds, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    e.LoadScene(0);
    // The loop below stops as soon as Track shows, with the cover still there. These three seconds
    // let that fade end, since a second one is refused while it runs.
    e.RunFor(3, kFrame);
    engine::LogCapture log;
    ASSERT_NE(fade::Initiate("Scenes/Track.scene", engine::Color::Black(), c.multiplier), nullptr);  // by path too
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    double closed = 0;
    while (e.activeScene().name() == "Menu" && closed < 5) {
      e.Step(kFrame);
      closed += kFrame;
    }
    EXPECT_NEAR(closed, c.closedAfter, 3 * kFrame);
  }
}

TEST_F(SceneFade, AnUnknownSceneOrASecondFadeChangesNothing) {
  {
    engine::LogCapture log;
    EXPECT_EQ(fade::Initiate("Nowhere", engine::Color::White()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
  }
  EXPECT_FALSE(fade::Fading());
  EXPECT_EQ(Cover(), nullptr);

  ASSERT_NE(fade::Initiate("Track", engine::Color::White()), nullptr);
  // Half the closing time leaves the first fade still running when the second is asked for.
  e.RunFor(fade::kFadeSeconds / 2, kFrame);
  EXPECT_EQ(fade::Initiate("Menu", engine::Color::Black()), nullptr) << "the running fade carries on";
  e.RunFor(3 * fade::kFadeSeconds, kFrame);
  EXPECT_EQ(e.activeScene().name(), "Track");
  EXPECT_EQ(Cover(), nullptr);
}

}  // namespace
