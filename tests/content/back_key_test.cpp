// Esc (or pad B) goes back one panel in every screen, as the screen's BACK button would; and the
// options' control-type choices stand only where mobile controls are on, the controls screen's
// button in their place elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/controls_panel.hpp"
#include "content/menu/garage.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/multiplayer/KZ_NetLobbyManager.hpp"
#include "game/scene_indices.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

using namespace engine;

namespace {

// Loads the menu and lobby scenes, presses Escape on the null input device and looks at which
// panels are left active. The panel test runs a table: each row loads its scene afresh, opens
// panels, presses once, and expects the top one gone and another showing. Each test has its own
// Engine, but the vehicle settings are shared beyond it.
constexpr float kFrame = 1.0f / 60;

class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() {
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
  }
  void Load(int index) {
    e.LoadScene(index);
    e.RunFrames(3, kFrame);
  }
  // The first object of that name, shown or not.
  GameObject* Find(std::string_view name) {
    GameObject* found = nullptr;
    e.VisitObjects(true, [&](const GameObject& go) {
      if (go.name() == name) found = const_cast<GameObject*>(&go);
      // Returning false ends the visit at the first match; with no match the result is null.
      return found == nullptr;
    });
    return found;
  }
  // A panel under a hidden parent counts as hidden, and so does a name that is not found.
  bool Shown(std::string_view name) {
    GameObject* go = Find(name);
    return go && go->activeInHierarchy();
  }
  // Holds the key for one frame, then releases it and runs two more, so the next call is a new
  // press.
  void Escape() {
    e.Get<InputSystem>().nullDevice().PressKey(KeyCode::Escape);
    e.Step(kFrame);
    e.Get<InputSystem>().nullDevice().ReleaseKey(KeyCode::Escape);
    e.RunFrames(2, kFrame);
  }

  Engine e;
};

// One row of the table. `open` needs at least one name, and its last is the panel in `closes`;
// where panels are stacked, `shows` is the one underneath.
struct Back {
  const char* screen;
  int scene;
  std::vector<const char*> open;  // the first through the scene's manager, the rest shown over it
  const char* closes;
  const char* shows;
};

TEST_F(BackKeyTest, EscapeGoesBackOnePanelInEveryScreen) {
  const int menu = scenes::kMenu, lobby = content::kLobbySceneIndex;
  const Back cases[] = {
      {"tracks", menu, {"Track Select Panel"}, "Track Select Panel", "Car Select Panel"},
      {"online", menu, {"Online Panel"}, "Online Panel", "Track Select Panel"},
      {"credits", menu, {"Credits Panel"}, "Credits Panel", "Car Select Panel"},
      {"options", menu, {"Options Panel"}, "Options Panel", "Car Select Panel"},
      {"controls", menu, {"Options Panel", content::kControlsPanelName}, content::kControlsPanelName,
       "Options Panel"},
      {"garage", menu, {content::kGaragePanelName}, content::kGaragePanelName, "Car Select Panel"},
      {"garage class", menu, {content::kGaragePanelName, "Paint Panel"}, "Paint Panel", content::kGaragePanelName},
      {"popup", menu, {"Car Select Panel", "Not Enough Money Popup"}, "Not Enough Money Popup", "Car Select Panel"},
      {"create room", lobby, {"Create Room Panel"}, "Create Room Panel", "Selection Panel"},
      {"room list", lobby, {"Room List Panel"}, "Room List Panel", "Selection Panel"},
      {"kick", lobby, {"Player List Panel", "Kick Player Panel"}, "Kick Player Panel", "Player List Panel"},
  };
  for (const Back& c : cases) {
    SCOPED_TRACE(c.screen);
    Load(c.scene);
    GameObject* first = Find(c.open.front());
    ASSERT_NE(first, nullptr);
    // The row does not say which manager its scene has; whichever is found opens the panel.
    if (auto* manager = e.FindFirst<KZ_MainMenuManager>()) manager->OpenMenu(first);
    if (auto* manager = e.FindFirst<KZ_NetLobbyManager>()) manager->OpenMenu(first);
    // SetActive leaves the first panel open below, so the row shows that Escape takes away only
    // the top one.
    for (size_t i = 1; i < c.open.size(); ++i) Find(c.open[i])->SetActive(true);
    e.RunFrames(2, kFrame);
    // Without this, a panel that never opened would pass as closed.
    ASSERT_TRUE(Shown(c.closes));

    Escape();
    EXPECT_FALSE(Shown(c.closes));
    EXPECT_TRUE(Shown(c.shows));
  }
}

TEST_F(BackKeyTest, EscapeOnTheLobbysFirstPanelGoesBackToTheMenu) {
  Load(content::kLobbySceneIndex);
  e.FindFirst<KZ_NetLobbyManager>()->OpenMenu(Find("Login Panel"));
  e.RunFrames(2, kFrame);
  Escape();
  // No lobby panel lies behind the login one, so going back changes the scene; the frames run in
  // Escape are enough for that.
  EXPECT_EQ(e.activeScene().buildIndex(), scenes::kMenu);
}

TEST_F(BackKeyTest, TheControlTypesStandOnlyWhereMobileControlsAreOn) {
  for (const bool mobile : {false, true}) {
    SCOPED_TRACE(mobile ? "mobile" : "desktop");
    // Set before the load, so that the menu starts up with it.
    vehicle::Settings().mobileControllerEnabled = mobile;
    Load(scenes::kMenu);
    e.FindFirst<KZ_MainMenuManager>()->OpenMenu(Find("Options Panel"));
    e.RunFrames(2, kFrame);
    // Find compares whole names, so the space that ends "Joystick " matters.
    for (const char* choice : {"Touchscreen", "Accelerometer", "SteeringWheel", "Joystick "})
      EXPECT_EQ(Shown(choice), mobile) << choice;
    EXPECT_EQ(Shown("Controls Button"), !mobile);
  }
  // These settings outlive this test's engine, so they are put back for the tests that follow.
  vehicle::Settings().mobileControllerEnabled = false;
}

}  // namespace
