/*
 * Builds two small scenes that each hold a message line, and checks that one informer outlives a
 * scene change and that its messages clear on time. The fixture registers both scenes, loads the
 * first and runs two frames, so a test starts with KZ_UIInformer::Instance set. Tests then call
 * Info, step the engine's time and read the text back through shown().
 */
#include "game/hud/KZ_UIInformer.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// Each scene has its own message line under a canvas, as the lobby and menu scenes do.
void BuildSceneWithInformer(Scene& scene) {
  Engine& e = Engine::Current();
  GameObject& canvas = e.CreateObject("Canvas", &scene);
  canvas.AddComponent<Canvas>();
  GameObject& line = e.CreateObject("Informer", &scene);
  line.transform().SetParent(&canvas.transform());
  auto& informer = line.AddComponent<KZ_UIInformer>();
  informer.infoText = &line.AddComponent<Text>();
  informer.animator = &line.AddComponent<Animator>();
}

class InformerTest : public ui_testing::UiFixture {
 protected:
  InformerTest() {
    e.buildList().Add({0, "Lobby", "Scenes/Lobby", BuildSceneWithInformer});
    e.buildList().Add({1, "Menu", "Scenes/Menu", BuildSceneWithInformer});
    e.LoadScene(0);
    e.RunFrames(2, kFrame);
  }
  const std::string& shown() const { return KZ_UIInformer::Instance->infoText->text; }
};

TEST_F(InformerTest, OneInformerServesEveryScene) {
  KZ_UIInformer* first = KZ_UIInformer::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->gameObject().scene(), &e.keepAliveScene());

  e.LoadScene(1);
  e.RunFrames(3, kFrame);
  EXPECT_EQ(KZ_UIInformer::Instance.get(), first);
  EXPECT_EQ(e.FindAll<KZ_UIInformer>(true).size(), 1u) << "the menu's copy removed itself";
  first->Info({"lobby.hostChanged", {"Kim"}});
  EXPECT_EQ(shown(), "Master client changed to Kim");
}

TEST_F(InformerTest, AMessageIsClearedAfterTwoSecondsOfGameTime) {
  KZ_UIInformer& informer = *KZ_UIInformer::Instance;
  // Ten frames of the animation move its state time off zero, so the zero read after Info can only
  // come from a restart.
  informer.animator->Play("Show");
  e.RunFrames(10, kFrame);
  informer.Info({"lobby.kicked"});
  EXPECT_EQ(informer.animator->stateTime(), 0) << "the show animation restarts";
  e.RunFor(1.9, kFrame);
  EXPECT_EQ(shown(), "You Have Been Kicked From The Server!");
  e.RunFor(0.2, kFrame);
  EXPECT_EQ(shown(), "");

  // With game time stopped the two seconds never pass, so five seconds of stepping leave the text
  // up.
  e.time().setTimeScale(0);
  informer.Info({"hud.paused"});
  e.RunFor(5, kFrame);
  EXPECT_EQ(shown(), "PAUSED");
}

TEST_F(InformerTest, ALaterMessageIsShownForItsFullTime) {
  KZ_UIInformer& informer = *KZ_UIInformer::Instance;
  informer.Info({"lobby.hostChanged", {"Kim"}});
  // The first message would clear at 2.0 s, half a second into the second one. The check at 1.5 +
  // 1.9 = 3.4 s fails if that earlier clearing still takes effect.
  e.RunFor(1.5, kFrame);
  informer.Info({"lobby.youAreHost"});
  e.RunFor(1.9, kFrame);
  EXPECT_EQ(shown(), "You are the host now");
  e.RunFor(0.2, kFrame);
  EXPECT_EQ(shown(), "");
}

}  // namespace
