// Every word on every screen of the game comes from the string tables and follows a language
// switch: each built scene, with every one of its panels shown, is read in each language after a
// switch from English. A label passes when it says its string-table key's text with values that
// are numbers or names, or when it shows only a name, a number or the game's title.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/ui_parts.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

namespace {

using localization::Localization;

constexpr float kFrame = 1.0f / 60;

// Any letter of any script: ASCII letters, and every byte of a character beyond ASCII.
bool HasLetters(std::string_view text) {
  for (const char c : text)
    if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

std::set<std::string> EnglishKeys() {
  std::ifstream in(std::filesystem::path(SIDEWAYS_ASSET_DIR) / "Localization" / "en.json");
  const nlohmann::json table = nlohmann::json::parse(in);
  std::set<std::string> keys;
  for (const auto& [key, text] : table.at("strings").items()) keys.insert(key);
  return keys;
}

// "Canvas/Garage Panel/Title": where a label sits, for the report.
std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* up = go.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

class SceneWordsTest : public ::testing::Test {
 protected:
  SceneWordsTest() { content::Register(e); }

  // What the game shows as it stands: its cars and wheels by their catalogue names, its scenes
  // (tracks) by name, the languages by their own names, the network's name for its state, the title.
  std::set<std::string> Names() {
    std::set<std::string> names{std::string(content::kGameTitle), std::string(network::Client().stateName())};
    if (const auto cars = KZ_PlayerCars::Instance())
      for (const auto& record : cars->playerCars) names.insert(record.car->name());
    if (const auto wheels = KZ_SelectableWheels::Instance())
      for (const auto& wheel : wheels->wheels) {
        const std::string& path = wheel.wheel->name();
        names.insert(path.substr(path.find_last_of('/') + 1));
      }
    for (const engine::SceneInfo& scene : e.buildList().scenes()) names.insert(scene.name);
    for (const localization::Locale& locale : e.Get<Localization>().availableLocales()) names.insert(locale.name);
    return names;
  }

  // Every label of the loaded scenes whose words do not come from the tables, as "path: text".
  std::vector<std::string> StrayWords() {
    const std::set<std::string> names = Names();
    Localization& languages = e.Get<Localization>();
    std::vector<std::string> stray;
    e.VisitObjects(false, [&](const engine::GameObject& go) {
      const auto* label = go.GetComponent<engine::Text>();
      if (!label) return true;
      const std::string where = PathOf(go) + ": \"" + label->text + "\"";
      const auto* localized = go.GetComponent<localization::LocalizedText>();
      if (localized && !localized->words().key.empty()) {
        const localization::Words& words = localized->words();
        if (!keys_.contains(words.key)) stray.push_back(where + " has the key '" + words.key + "', which no table holds");
        for (const std::string& value : words.values)
          if (HasLetters(value) && !names.contains(value)) stray.push_back(where + " has the value '" + value + "', no name");
        if (label->text != languages.Get(words)) stray.push_back(where + " is not in " + languages.selectedLocale()->name);
      } else if (HasLetters(label->text) && !names.contains(label->text)) {
        stray.push_back(where + " does not come from the tables");
      }
      return true;
    });
    return stray;
  }

  // Shows every object of the loaded scenes, so that every panel's labels are read.
  void ShowEverything() {
    std::vector<engine::GameObject*> all;
    e.VisitObjects(true, [&](const engine::GameObject& go) {
      all.push_back(const_cast<engine::GameObject*>(&go));
      return true;
    });
    for (engine::GameObject* go : all) go->SetActive(true);
    e.RunFrames(1, kFrame);
  }

  engine::Engine e;
  const std::set<std::string> keys_ = EnglishKeys();
};

TEST_F(SceneWordsTest, EveryLabelOfEveryScenesPanelsSaysTheTablesWordsInEachLanguage) {
  Localization& languages = e.Get<Localization>();
  const size_t locales = languages.availableLocales().size();
  ASSERT_GE(locales, 3u);
  for (const engine::SceneInfo& scene : e.buildList().scenes()) {
    for (size_t locale = 0; locale < locales; ++locale) {
      SCOPED_TRACE(scene.name + " in " + languages.availableLocales()[locale].name);
      languages.SelectLocale(0);
      e.LoadScene(scene.buildIndex);
      e.RunFor(1.0, kFrame);  // a race starts, the menu's showroom settles
      languages.SelectLocale(static_cast<int>(locale));
      const std::vector<std::string> asBuilt = StrayWords();
      for (const std::string& stray : asBuilt) ADD_FAILURE() << stray;
      ShowEverything();
      const std::vector<std::string> everyPanel = StrayWords();
      for (const std::string& stray : everyPanel) ADD_FAILURE() << "(every panel shown) " << stray;
    }
  }
}

}  // namespace
