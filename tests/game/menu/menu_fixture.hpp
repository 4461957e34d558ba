#pragma once
// The game's own main menu scene, loaded in an engine with all content registered and an
// in-memory profile; the tests work its controls as the player would (by their named objects).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "platform/engine/engine.hpp"

class MenuTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  MenuTest() { content::Register(e); }

  // Loads the menu as a new run would (its first start unless `returning`) and lets it start.
  KZ_MainMenuManager& OpenMenu(bool returning = false) {
    KZ_MainMenuManager::playCount = returning ? 1 : 0;
    e.LoadScene(content::kStartSceneIndex);
    e.RunFrames(2, kFrame);
    KZ_MainMenuManager* manager = KZ_MainMenuManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }

  // The first object of that name in the loaded scenes, shown or not; a missing one fails the test.
  engine::GameObject& Object(std::string_view name) {
    engine::GameObject* found = nullptr;
    e.VisitObjects(true, [&](const engine::GameObject& go) {
      if (go.name() == name) found = const_cast<engine::GameObject*>(&go);
      return found == nullptr;
    });
    if (!found) throw std::runtime_error("no object '" + std::string(name) + "' in the loaded scenes");
    return *found;
  }
  bool Shown(std::string_view name) { return Object(name).activeInHierarchy(); }
  void Click(std::string_view name) { Object(name).GetComponent<engine::Button>()->onClick.Raise(); }
  std::string TextOf(std::string_view name) { return Object(name).GetComponentInChildren<engine::Text>(true)->text; }
  // The showroom copies shown, by name.
  std::string ShownCar() {
    std::string shown;
    for (const char* car : {"Coupe", "Drifter", "GT"})
      if (Object(car).activeSelf()) shown += shown.empty() ? car : std::string(", ") + car;
    return shown;
  }

  engine::Engine e;
  engine::Preferences& prefs = e.preferences();
};
