/*
 * Tests the popups that ShowInfo opens, one for each kind of message, each with its own
 * description text. One wait of three seconds, measured in scaled game time, closes whatever is
 * open, and a later popup starts that wait again. The fixture builds three hidden popups and wires
 * them to the displayer before each test.
 */
#include "game/hud/KZ_InfoDisplayer.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class InfoDisplayerTest : public ui_testing::UiFixture {
 protected:
  InfoDisplayerTest() {
    displayer.notEnoughMoney = &MakePopup("Not Enough Money", displayer.notEnoughMoneyDescText);
    displayer.reward = &MakePopup("Reward", displayer.rewardDescText);
    displayer.info = &MakePopup("Info", displayer.infoDescText);
    e.Step(kFrame);
  }
  // The handle passed in is pointed at the new description text, so one call fills both fields of
  // a kind. The popup starts hidden because showing it is the displayer's job.
  GameObject& MakePopup(const char* name, Handle<Text>& description) {
    GameObject& popup = MakePanel(name, layer, {660, 340}, {600, 400});
    description = &MakePart("Description", popup, {20, 20}, {560, 200}).AddComponent<Text>();
    popup.SetActive(false);
    return popup;
  }
  bool Shown(const Handle<GameObject>& popup) const { return popup->activeSelf(); }

  // This must be declared before the displayer, which is added to it during member initialization.
  GameObject& layer = MakeCanvas("Popups", 10);
  KZ_InfoDisplayer& displayer = layer.AddComponent<KZ_InfoDisplayer>();
};

TEST_F(InfoDisplayerTest, ShowsThePopupOfEachKindAndClosesItThreeSecondsLater) {
  // Pointers to members let a row name its popup and text without holding the fixture's displayer.
  const struct {
    InfoType type;
    Handle<GameObject> KZ_InfoDisplayer::*popup;
    Handle<Text> KZ_InfoDisplayer::*description;
  } cases[] = {
      {InfoType::NotEnoughMoney, &KZ_InfoDisplayer::notEnoughMoney,
       &KZ_InfoDisplayer::notEnoughMoneyDescText},
      {InfoType::Rewarded, &KZ_InfoDisplayer::reward, &KZ_InfoDisplayer::rewardDescText},
      {InfoType::Info, &KZ_InfoDisplayer::info, &KZ_InfoDisplayer::infoDescText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The call goes through Instance() while the checks read the fixture's member, so both must be
    // the same object.
    KZ_InfoDisplayer::Instance()->ShowInfo(" ", "-  1500 ", c.type);
    // Exactly one popup may be open, which also shows that the one from the previous row has
    // closed.
    for (const auto* popup : {&displayer.notEnoughMoney, &displayer.reward, &displayer.info})
      EXPECT_EQ(Shown(*popup), popup == &(displayer.*c.popup));
    // The description is shown as given, with its inner and trailing spaces.
    EXPECT_EQ((displayer.*c.description)->text, "-  1500 ");
    // 2.9 s and then 3.1 s bracket the three seconds, leaving room for frame rounding.
    e.RunFor(2.9, kFrame);
    EXPECT_TRUE(Shown(displayer.*c.popup));
    e.RunFor(0.2, kFrame);
    EXPECT_FALSE(Shown(displayer.*c.popup));
  }
}

TEST_F(InfoDisplayerTest, APausedGameHoldsThePopupOpen) {
  e.time().setTimeScale(0);
  displayer.ShowInfo("", "-  200 ", InfoType::NotEnoughMoney);
  e.RunFor(10, kFrame);
  EXPECT_TRUE(Shown(displayer.notEnoughMoney));
  e.time().setTimeScale(1);
  // None of the ten seconds spent paused counted, so the full wait is still to run.
  e.RunFor(3.1, kFrame);
  EXPECT_FALSE(Shown(displayer.notEnoughMoney));
}

TEST_F(InfoDisplayerTest, PopupsShownInTurnCloseTogetherAfterTheLatestHasHadItsTime) {
  displayer.ShowInfo("", "+  500 ", InfoType::Rewarded);
  e.RunFor(2, kFrame);
  displayer.ShowInfo("", "-  300 ", InfoType::NotEnoughMoney);
  // The reward has now been open for 4.9 s, but the second popup restarted the wait at 2 s, so
  // both close at about 5 s.
  e.RunFor(2.9, kFrame);
  EXPECT_TRUE(Shown(displayer.reward) && Shown(displayer.notEnoughMoney));
  e.RunFor(0.2, kFrame);
  EXPECT_FALSE(Shown(displayer.reward) || Shown(displayer.notEnoughMoney));
}

TEST_F(InfoDisplayerTest, CloseInfoHidesOnlyTheNotEnoughMoneyPopup) {
  displayer.ShowInfo("", "-  300 ", InfoType::NotEnoughMoney);
  displayer.ShowInfo("", "+  500 ", InfoType::Rewarded);
  displayer.CloseInfo();
  EXPECT_FALSE(Shown(displayer.notEnoughMoney));
  EXPECT_TRUE(Shown(displayer.reward));
}

TEST_F(InfoDisplayerTest, AnUnknownKindIsReportedAndShowsNothing) {
  LogCapture capture;
  // The value 7 matches none of the three kinds in the table above.
  displayer.ShowInfo("", "-  300 ", static_cast<InfoType>(7));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "kind 7"));
  for (const auto* popup : {&displayer.notEnoughMoney, &displayer.reward, &displayer.info})
    EXPECT_FALSE(Shown(*popup));
}

}  // namespace
