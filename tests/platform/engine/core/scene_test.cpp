/*
 * Checks when scenes are swapped, kept alive and loaded in the background, stepping a real engine
 * frame by frame. The fixture registers three scenes whose builders each make one manager object
 * carrying a Tracker, and the shared journal then shows which objects woke or were destroyed, and
 * in what order. A load is only a request until a later Step carries it out, so the tests look at
 * the state on both sides of a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Tracker : Component {
  static inline std::vector<std::string> journal;
  void OnCreated() override { journal.push_back(objectName() + " created"); }
  void OnDestroyed() override { journal.push_back(objectName() + " destroyed"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is static because the builders have no way to reach the fixture, so lines from
    // an earlier test would still be in it.
    Tracker::journal.clear();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Track" + std::to_string(i);
      // The builder runs long after this loop has ended, so it must hold its own copy of the name.
      e.buildList().Add({i, name, "Scenes/" + name, [name](Scene& s) {
                           GameObject& go = Engine::Current().CreateObject(name + " manager", &s);
                           go.AddComponent<Tracker>();
                         }});
    }
  }
  Engine e;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndRaisesBothEvents) {
  std::vector<std::string> changes;
  e.activeSceneChanged.Subscribe([&](const SceneRef& from, const SceneRef& to) { changes.push_back(from.name + ">" + to.name); });
  int loaded = 0;
  e.sceneLoaded.Subscribe([&](Scene&) { ++loaded; });

  auto op = e.LoadScene(1);
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  // Until the frame is stepped the old scene stays active, so code that asks for a load can finish
  // its work in it.
  EXPECT_EQ(e.activeScene().name(), "Untitled");
  e.Step(kStep);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(e.activeScene().name(), "Track1");
  EXPECT_EQ(e.activeScene().buildIndex(), 1);
  EXPECT_NE(e.FindObject("Track1 manager"), nullptr);

  e.LoadScene("Scenes/Track2");
  e.Step(kStep);
  EXPECT_EQ(e.FindObject("Track1 manager"), nullptr);
  // The order matters as much as the content: the old scene's object goes before the new scene's
  // object wakes.
  EXPECT_EQ(Tracker::journal, (std::vector<std::string>{"Track1 manager created", "Track1 manager destroyed",
                                                         "Track2 manager created"}));
  EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>Track1", "Track1>Track2"}));
  EXPECT_EQ(loaded, 2);
}

TEST_F(SceneTest, KeepAliveObjectsSurviveLoadsAndReload) {
  e.LoadScene(0);
  e.Step(kStep);
  GameObject& keeper = e.CreateObject("soundtrack");
  GameObject& child = e.CreateObject("player");
  child.transform().SetParent(&keeper.transform());
  keeper.AddComponent<Tracker>();
  e.KeepAlive(child);  // the whole tree goes with its root
  // Handles can be asked whether their object still exists; the plain references could not tell.
  Handle<GameObject> kept(&keeper), keptChild(&child);

  e.LoadScene(1);
  e.Step(kStep);
  e.ReloadActiveScene();
  e.Step(kStep);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptChild);
  EXPECT_EQ(&keeper.scene(), &e.keepAliveScene());
  EXPECT_EQ(e.activeScene().name(), "Track1");
  // Once for the load and once for the reload. The journal also holds lines from Track0 and the
  // keeper, so only these are counted.
  EXPECT_EQ(std::count(Tracker::journal.begin(), Tracker::journal.end(), "Track1 manager created"), 2);
}

// A scene's own music player keeps itself alive when it wakes; the object built after it still wakes.
TEST_F(SceneTest, AnObjectThatKeepsItselfAliveAsTheSceneWakesDoesNotHideTheNextOne) {
  struct KeepsItselfAlive : Component {
    // This takes the object out of its scene while that scene is still waking its objects. A wake
    // loop that lost its place as the list shrank would pass over the playlist.
    void OnCreated() override { engine().KeepAlive(gameObject()); }
  };
  e.buildList().Add({5, "WithMusic", "Scenes/WithMusic", [](Scene& s) {
                       Engine::Current().CreateObject("soundtrack", &s).AddComponent<KeepsItselfAlive>();
                       Engine::Current().CreateObject("playlist", &s).AddComponent<Tracker>();
                     }});
  e.LoadScene(5);
  e.Step(kStep);
  EXPECT_EQ(Tracker::journal, (std::vector<std::string>{"playlist created"}));
  ASSERT_NE(e.FindObject("soundtrack"), nullptr);
  EXPECT_EQ(&e.FindObject("soundtrack")->scene(), &e.keepAliveScene());
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = e.LoadSceneAsync(2);
  // Must be set before the first step, or the load could run through to activation.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed.Subscribe([&](SceneLoadOperation&) { completed = true; });
  e.RunFrames(3, kStep);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(Tracker::journal.empty()) << "built but not woken";
  // Objects of a scene that is built but not activated cannot be found by name either.
  EXPECT_EQ(e.FindObject("Track2 manager"), nullptr);

  op->allowSceneActivation = true;
  e.Step(kStep);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(op->scene()->name(), "Track2");
}

TEST_F(SceneTest, ARoutineCanAwaitALoadAndUnknownScenesAreRefused) {
  struct Loader : Component {
    bool done = false;
    Routine Go() {
      auto op = engine().LoadSceneAsync(1);
      co_await op;
      done = true;
    }
  };
  GameObject& go = e.CreateObject("loader");
  // The load replaces the active scene, so a loader left in it would be destroyed along with its
  // waiting routine before done is set.
  e.KeepAlive(go);
  Loader& loader = go.AddComponent<Loader>();
  loader.StartRoutine(loader.Go());
  e.RunFrames(3, kStep);
  EXPECT_TRUE(loader.done);

  LogCapture capture;
  // The build list holds indices 0 to 2 here. A refused load gives a null operation, so callers
  // must test the result before using it.
  EXPECT_EQ(e.LoadScene(42), nullptr);
  EXPECT_EQ(e.LoadScene("Nowhere"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "build index 42"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Nowhere'"));
}

}  // namespace
