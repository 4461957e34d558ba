/*
 * Shows and hides a panel that carries a CanvasGroup and a KZ_UIFade, steps the engine and reads
 * the group's alpha in between. Activating the panel starts the fade, deactivating it stops it,
 * and the next activation starts over from nearly transparent.
 */
#include "game/hud/KZ_UIFade.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class FadeTest : public ui_testing::UiFixture {
 protected:
  // The member initialisers below have already built the panel when this body runs. Alpha is set
  // to 1 before hiding, so a later reading of 1/12 shows that the fade reset it.
  FadeTest() {
    group.setAlpha(1);
    panel.SetActive(false);
    e.Step(kFrame);
  }
  GameObject& panel = MakePanel("Options Panel", MakeCanvas("HUD"), {0, 0}, {800, 600});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  KZ_UIFade& fade = panel.AddComponent<KZ_UIFade>();
};

TEST_F(FadeTest, FadesInOverASecondAlsoWhilePaused) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    e.time().setTimeScale(timeScale);
    panel.SetActive(true);
    EXPECT_NEAR(group.alpha(), 1.0f / 12, 1e-6f) << "the first step runs as it is shown";
    e.RunFor(0.95, kFrame);
    EXPECT_GT(group.alpha(), 0.98f);
    EXPECT_LT(group.alpha(), 1);
    e.RunFor(0.1, kFrame);
    EXPECT_EQ(group.alpha(), 1);
    panel.SetActive(false);
  }
}

TEST_F(FadeTest, APanelHiddenMidFadeStartsAgainFromTransparent) {
  panel.SetActive(true);
  e.RunFor(0.5, kFrame);
  panel.SetActive(false);
  e.RunFor(1, kFrame);
  EXPECT_LT(group.alpha(), 1) << "the stopped fade does not finish";
  panel.SetActive(true);
  EXPECT_NEAR(group.alpha(), 1.0f / 12, 1e-6f);
}

}  // namespace
