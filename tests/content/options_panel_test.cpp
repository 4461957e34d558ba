// The options panel as the game places it: in the race's pause panel and in the menu's options
// panel, its language chooser changing the drawn words at once and for the next run too, the HUD's
// and the lobby's included.
#include "content/options_panel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/test_track.hpp"
#include "game/options/ChangeQualty.hpp"
#include "game/scene_indices.hpp"
#include "game/options/KZ_OptionsManager.hpp"
#include "game/scene_indices.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "support/temp_dir.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

class OptionsPanelTest : public ::testing::Test {
 protected:
  // A run of the game on this test's profile, in the scene at `index`.
  Engine& Run(int index) {
    e.reset();
    e = std::make_unique<Engine>(EngineOptions{.preferences = OpenPreferences(profile.File("profile.db"))});
    content::Register(*e);
    vehicle::PreferenceHelper::SetBool(e->preferences(), "Multiplayer", false);
    e->LoadScene(index);
    e->RunFrames(3, kFrame);
    return *e;
  }
  // The first object of that name, shown or not.
  GameObject* Find(std::string_view name) const {
    GameObject* found = nullptr;
    e->VisitObjects(true, [&](const GameObject& go) {
      if (go.name() == name) found = const_cast<GameObject*>(&go);
      return found == nullptr;
    });
    return found;
  }
  // Shows the panel that holds the options, as the pause button or the menu's options button does.
  void ShowOptions() {
    Find("Options Panel")->SetActive(true);
    e->RunFrames(2, kFrame);
  }
  // The label below `object` (a button's caption), or the object's own.
  std::string Shown(const char* object) const {
    GameObject* go = Find(object);
    if (!go) return "<no " + std::string(object) + ">";
    const Text* text = go->GetComponentInChildren<Text>(true);
    return text ? text->text : "<no label>";
  }

  test_support::TempDir profile{"sideways-options"};
  std::unique_ptr<Engine> e;
};

TEST_F(OptionsPanelTest, TheLanguageChosenInThePausePanelRelabelsTheGameAndIsThereNextRun) {
  Run(content::kTestTrackSceneIndex);
  ShowOptions();
  ASSERT_NE(Find(content::kOptionsName), nullptr);
  EXPECT_EQ(Find(content::kOptionsName)->transform().parent()->gameObject().name(), "Options Panel");
  EXPECT_EQ(Shown("Resume Button"), "RESUME");
  EXPECT_EQ(Shown("Pause Button"), "PAUSE");
  auto* chooser = Find("Language")->GetComponent<Dropdown>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->options().size(), 3u);
  chooser->setValue(1);  // Deutsch
  EXPECT_EQ(Shown("Resume Button"), "WEITER");
  EXPECT_EQ(Shown("Pause Button"), "PAUSE") << "German says it the same way";
  EXPECT_EQ(Shown("Shadows"), "SCHATTEN");

  Engine& menu = Run(content::kStartSceneIndex);
  ShowOptions();
  EXPECT_EQ(menu.Get<localization::Localization>().selectedLocale()->identifier, "de");
  GameObject* options = Find(content::kOptionsName);
  ASSERT_NE(options, nullptr) << "the menu's options panel holds the options";
  EXPECT_EQ(options->transform().parent()->gameObject().name(), "Options Panel");
  EXPECT_EQ(Shown("Shadows"), "SCHATTEN");
  EXPECT_EQ(Find("Language")->GetComponent<Dropdown>()->value(), 1);
}

// Words the HUD and the lobby write at run time follow a switch too, and fill in their numbers.
TEST_F(OptionsPanelTest, TheHudAndTheLobbyWriteTheirWordsInTheChosenLanguage) {
  Engine& race = Run(content::kTestTrackSceneIndex);
  EXPECT_EQ(Shown("Next Multiplier"), "NEXT 2 X");
  race.Get<localization::Localization>().SelectLocale(2);  // Español
  race.RunFrames(1, kFrame);
  EXPECT_EQ(Shown("Next Multiplier"), "SIGUIENTE 2 X");

  Engine& lobby = Run(scenes::kLobby);
  EXPECT_EQ(Shown("Title"), "SALA ONLINE") << "the choice holds in the next scene and run";
  EXPECT_TRUE(Shown("Connection Status").starts_with("Estado de la conexión: ")) << Shown("Connection Status");
  lobby.Get<localization::Localization>().SelectLocale(1);  // Deutsch
  lobby.RunFrames(1, kFrame);
  EXPECT_EQ(Shown("Title"), "ONLINE-LOBBY");
  EXPECT_TRUE(Shown("Connection Status").starts_with("Verbindungsstatus: ")) << Shown("Connection Status");
  lobby.Get<localization::Localization>().SelectLocale(0);
  lobby.RunFrames(1, kFrame);
  EXPECT_EQ(Shown("Title"), "ONLINE LOBBY");
}

TEST_F(OptionsPanelTest, EveryWordTheMenuAndTheRaceShowIsInTheTables) {
  for (int scene : {content::kStartSceneIndex, content::kTestTrackSceneIndex, scenes::kLobby}) {
    SCOPED_TRACE(scene);
    LogCapture log;
    Run(scene);
    // Every panel shown once, so that each label draws its words.
    std::vector<GameObject*> hidden;
    e->VisitObjects(true, [&](const GameObject& go) {
      if (!go.activeSelf()) hidden.push_back(const_cast<GameObject*>(&go));
      return true;
    });
    for (GameObject* go : hidden) go->SetActive(true);
    e->Step(kFrame);
    for (const LogLine& line : log.lines())
      EXPECT_EQ(line.text.find("Localization:"), std::string::npos) << line.text;
  }
}

// Every control of the options takes the pointer at its middle, in the menu and in the pause panel:
// a player's tap or drag reaches it, not the panel behind.
TEST_F(OptionsPanelTest, EveryControlTakesThePointerInTheMenuAndInTheRace) {
  for (int scene : {content::kStartSceneIndex, content::kTestTrackSceneIndex}) {
    SCOPED_TRACE(scene);
    Run(scene);
    ShowOptions();
    auto& ui = e->Get<UiSystem>();
    int controls = 0;
    for (Selectable* control : Find(content::kOptionsName)->GetComponentsInChildren<Selectable>(false)) {
      SCOPED_TRACE(control->gameObject().name());
      const GameObject* hit = ui.Raycast(ScreenRect(control->gameObject()).center());
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit->transform().IsChildOf(control->gameObject().transform())) << "covered by " << hit->name();
      ++controls;
    }
    EXPECT_GT(controls, 5);
  }
}

TEST_F(OptionsPanelTest, ThePanelsChoicesAreStoredAndShownAgainAfterARestart) {
  Run(content::kTestTrackSceneIndex);
  ShowOptions();
  auto* shadows = Find("Shadows")->GetComponent<Toggle>();
  shadows->setIsOn(true);
  Find("Medium")->GetComponent<Toggle>()->OnSubmit();
  Find("Music Volume")->GetComponent<Slider>()->setValue(0.3f);
  EXPECT_EQ(e->Get<DisplaySystem>().quality().level(), 1);
  EXPECT_TRUE(e->Get<DisplaySystem>().quality().shadowsDrawn());

  Engine& again = Run(content::kTestTrackSceneIndex);
  EXPECT_EQ(again.Get<DisplaySystem>().quality().level(), 1);
  EXPECT_TRUE(again.Get<DisplaySystem>().quality().shadowsDrawn());
  ShowOptions();
  EXPECT_TRUE(Find("Shadows")->GetComponent<Toggle>()->isOn());
  EXPECT_TRUE(Find("Medium")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(Find("High")->GetComponent<Toggle>()->isOn());
  EXPECT_FLOAT_EQ(Find("Music Volume")->GetComponent<Slider>()->value(), 0.3f);
}

// The lowest and the finest level for this run only: the next run starts at the stored choice.
TEST_F(OptionsPanelTest, TheQualityButtonsPickTheLowestAndTheFinestLevelForThisRun) {
  Run(scenes::kMenu);
  ShowOptions();
  Find("Medium")->GetComponent<Toggle>()->OnSubmit();
  Find("Finest Quality Button")->GetComponent<Button>()->OnSubmit();
  EXPECT_EQ(e->Get<DisplaySystem>().quality().level(), ChangeQualty::kFineLevel);
  Find("Lowest Quality Button")->GetComponent<Button>()->OnSubmit();
  EXPECT_EQ(e->Get<DisplaySystem>().quality().level(), ChangeQualty::kLowLevel);
  EXPECT_EQ(Shown("Finest Quality Button"), "ULTRA");

  EXPECT_EQ(Run(scenes::kMenu).Get<DisplaySystem>().quality().level(), 1);
}

}  // namespace
