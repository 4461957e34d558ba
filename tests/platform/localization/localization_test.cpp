/*
 * Runs the localization service on small tables written to a temporary folder, then checks the
 * game's own tables against each other. Each fixture test writes the files it needs and only then
 * calls Start, which builds an engine on that folder and profile and reads the tables. Calling
 * Start again stands for a restart: the profile carries the chosen locale over, while references
 * from the engine before are dead. The tests cover choosing a locale, falling back to English,
 * filling in values, damaged tables, and labels that follow the language. The last test uses no
 * fixture and reads the shipped files directly.
 */
#include "platform/localization/localization.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <string>

#include "platform/engine/prefs/open_preferences.hpp"
#include "support/temp_dir.hpp"

using namespace engine;
using localization::Localization;

namespace {

// An asset folder with English, German and Spanish tables; German lacks "menu.play".
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    std::filesystem::create_directories(assets.path() / "Localization");
    Write("Locales.json", R"({"locales": [{"identifier": "en", "name": "English"},
                                          {"identifier": "de", "name": "Deutsch"},
                                          {"identifier": "es", "name": "Español"}]})");
    Write("en.json", R"({"strings": {"menu.play": "PLAY", "menu.quit": "QUIT"}})");
    Write("de.json", R"({"strings": {"menu.quit": "BEENDEN"}})");
    Write("es.json", R"({"strings": {"menu.play": "JUGAR", "menu.quit": "SALIR"}})");
  }

  // Replaces a file that is already there, which is how a test swaps in its own table. The stream
  // is a temporary, so the file is flushed and closed by the end of the statement, before Start
  // can read it.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(assets.path() / "Localization" / file) << text;
  }
  // A fresh engine on the same profile: what a restart of the game sees.
  Localization& Start() {
    // Assigning alone would build the new engine while the old one still lived. The reset also
    // ends the Localization returned by the last call, so its reference must not be used again.
    e.reset();  // one engine at a time
    e = std::make_unique<Engine>(EngineOptions{.preferences = OpenPreferences(profile)});
    // The folder is set before Localization is first asked for, so that the tables come from the
    // test's files.
    e->Get<Resources>().SetAssetDirectory(assets.path());
    return e->Get<Localization>();
  }

  // The order of these members matters: `profile` is built from `assets`, and `e`, declared last,
  // is destroyed first, so the engine has gone before its folder does.
  test_support::TempDir assets{"sideways-locales"};
  std::string profile = (assets.path() / "profile.db").string();
  std::unique_ptr<Engine> e;
};

TEST_F(LocalizationTest, OffersTheListedLocalesAndKeepsTheChoiceAcrossARestart) {
  Localization& first = Start();
  ASSERT_EQ(first.availableLocales().size(), 3u);
  EXPECT_EQ(first.availableLocales()[1].name, "Deutsch");
  EXPECT_TRUE(first.InitializationOperation()->isDone());
  EXPECT_EQ(first.selectedIndex(), 0) << "a first run starts in the first locale";
  int changes = 0;
  first.selectedLocaleChanged.Subscribe([&] { ++changes; });
  first.SelectLocale(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(first.Get("menu.play"), "JUGAR");
  // The identifier is stored, not the index, so the choice still holds if the list is put in
  // another order.
  EXPECT_EQ(e->preferences().GetString(localization::kSelectedLocaleKey), "es");

  Localization& again = Start();
  EXPECT_EQ(again.selectedLocale()->identifier, "es");
  EXPECT_EQ(again.Get("menu.quit"), "SALIR");
}

TEST_F(LocalizationTest, AMissingEntryFallsBackToEnglishWithOneWarning) {
  Localization& languages = Start();
  languages.SelectLocale(1);
  LogCapture log;
  EXPECT_EQ(languages.Get("menu.quit"), "BEENDEN");
  EXPECT_EQ(languages.Get("menu.play"), "PLAY");
  // Asked twice on purpose: the second lookup falls back in the same way but must add no second
  // warning.
  EXPECT_EQ(languages.Get("menu.play"), "PLAY");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Deutsch has no text for 'menu.play'"));
  EXPECT_EQ(languages.Get("menu.nowhere"), "menu.nowhere") << "no table has it: the key shows";
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(LocalizationTest, AStoredLocaleNoLongerOfferedOrABadIndexFallsBackToTheFirst) {
  Start();
  // This engine serves only to put a bad value into the profile; the next Start reads it back. The
  // value matches no listed identifier, so the first locale is taken.
  e->preferences().SetString(localization::kSelectedLocaleKey, "../../etc");
  LogCapture log;
  Localization& languages = Start();
  EXPECT_EQ(languages.selectedIndex(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'../../etc' is not offered"));
  // With three locales the valid indices are 0 to 2, so 3 is the first one past the end.
  languages.SelectLocale(3);
  EXPECT_EQ(languages.selectedIndex(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no locale number 3 of 3"));
}

TEST_F(LocalizationTest, ADamagedTableOrAnIdentifierThatIsNoFileNameIsReportedAndLeftEmptyOrOut) {
  Write("Locales.json", R"({"locales": [{"identifier": "en", "name": "English"},
                                        {"identifier": "../en", "name": "Sneaky"},
                                        {"identifier": "de", "name": "Deutsch"}]})");
  Write("de.json", "{ not json");
  LogCapture log;
  Localization& languages = Start();
  // Only the entry with the bad identifier is left out, so Deutsch moves up to index 1. Its own
  // table is damaged too, but that leaves the locale on offer with no texts.
  ASSERT_EQ(languages.availableLocales().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no usable \"identifier\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "de.json is not a JSON object"));
  languages.SelectLocale(1);
  EXPECT_EQ(languages.Get("menu.quit"), "QUIT") << "an empty table draws every text from English";
}

TEST_F(LocalizationTest, ATextAroundValuesHasEachPlaceFilledOnce) {
  Write("en.json", R"({"strings": {"lobby.count": "{0} / {1}", "lobby.kick": "Kick {0}? Really {0}?"}})");
  Localization& languages = Start();
  EXPECT_EQ(languages.Get("lobby.count", {"2", "4"}), "2 / 4");
  EXPECT_EQ(languages.Get("lobby.kick", {"Kim"}), "Kick Kim? Really Kim?");
  // The value looks like a place itself. Filling that scanned its own output again would find
  // "{0}" once more and never settle.
  EXPECT_EQ(languages.Get("lobby.kick", {"{0}"}), "Kick {0}? Really {0}?") << "a value is not filled in again";
  EXPECT_EQ(languages.Get("lobby.count", {"2"}), "2 / {1}") << "a missing value leaves its place";
}

// A label made while the game runs gets its key after the component: nothing is reported meanwhile.
TEST_F(LocalizationTest, ALabelLocalizedAtRunTimeShowsItsKeyOnceSet) {
  Start();
  // The first step sets the game running, so the label below is added to a live scene and not to
  // one still being set up.
  e->Step(1.0f / 60);
  LogCapture log;
  GameObject& go = e->CreateObject("Back Caption");
  auto& label = go.AddComponent<Text>();
  go.AddComponent<localization::LocalizedText>().Show({"menu.quit"});
  e->Step(1.0f / 60);
  EXPECT_EQ(label.text, "QUIT");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LocalizationTest, ALocalizedLabelFollowsTheLanguage) {
  Localization& languages = Start();
  GameObject& go = e->CreateObject("Quit Caption");
  auto& label = go.AddComponent<Text>();
  go.AddComponent<localization::LocalizedText>().Show({"menu.quit"});
  e->Step(1.0f / 60);
  EXPECT_EQ(label.text, "QUIT");
  // No step follows before the check: the label is rewritten within SelectLocale itself.
  languages.SelectLocale(2);
  EXPECT_EQ(label.text, "SALIR");
  go.SetActive(false);
  // The language changes while the label is inactive. The old text stays until SetActive(true),
  // which brings it up to date without a step.
  languages.SelectLocale(1);
  EXPECT_EQ(label.text, "SALIR") << "a hidden label is not rewritten";
  go.SetActive(true);
  EXPECT_EQ(label.text, "BEENDEN") << "and catches up when shown";
}

// A text written at run time around a name or a number (a lobby line, a part's number) keeps its
// values and is said again in the language chosen after it was written.
TEST_F(LocalizationTest, WordsWithValuesShownAtRunTimeFollowTheLanguage) {
  Write("en.json", R"({"strings": {"lobby.count": "{0} of {1} players", "menu.quit": "QUIT"}})");
  Write("es.json", R"({"strings": {"lobby.count": "{0} de {1} jugadores", "menu.quit": "SALIR"}})");
  Localization& languages = Start();
  GameObject& go = e->CreateObject("Players");
  auto& label = go.AddComponent<Text>();
  e->Step(1.0f / 60);
  // The label has no LocalizedText of its own here; this call alone must make it follow the
  // language.
  localization::Show(&label, {"lobby.count", {"2", "4"}});
  EXPECT_EQ(label.text, "2 of 4 players");
  languages.SelectLocale(2);
  EXPECT_EQ(label.text, "2 de 4 jugadores");
  // Empty words clear the label and also its link to the key. Were the key kept, the change to
  // English below would bring "2 of 4 players" back.
  localization::Show(&label, {});
  languages.SelectLocale(0);
  EXPECT_EQ(label.text, "") << "words taken away stay away";
}

// A table is a settings file like any other: what it cannot mean is an error naming the file and the
// key, never an entry dropped in silence. The damaged table is left out whole, so its language
// shows English until it is mended.
TEST_F(LocalizationTest, ATableEntryThatIsNoFillableTextIsAnErrorNamingFileAndKey) {
  struct Case {
    const char* table;
    const char* error;
  };
  // The first row has one bad entry beside a good one, the second a stray field beside a sound
  // "strings". In the last two, "{0" is never closed and "{10}" has two digits, and neither counts
  // as a place to fill.
  const Case cases[] = {
      {R"({"strings": {"menu.quit": "BEENDEN", "menu.play": 3}})", R"(field "strings.menu.play": expected a text, found 3)"},
      {R"({"strings": {"menu.quit": "BEENDEN"}, "string": {}})", R"(unknown field "string")"},
      {R"({"strings": ["BEENDEN"]})", R"(field "strings": expected an object of texts by key)"},
      {R"({"strings": {"menu.quit": "BEENDEN {0"}})", R"(field "strings.menu.quit": cannot be filled)"},
      {R"({"strings": {"menu.quit": "BEENDEN {10}"}})", R"(field "strings.menu.quit": cannot be filled)"},
  };
  for (const Case& c : cases) {
    Write("de.json", c.table);
    LogCapture log;
    Localization& languages = Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "de.json: " + std::string(c.error))) << c.table;
    languages.SelectLocale(1);
    // "BEENDEN" is sound in the first two tables, yet English shows, which proves that one fault
    // drops the whole table.
    EXPECT_EQ(languages.Get("menu.quit"), "QUIT") << c.table;
  }
  Write("Locales.json", R"({"locales": [{"identifier": "en", "name": "English", "flag": "uk"}]})");
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains(LogLevel::Error, R"(Locales.json: unknown field "locales[0].flag")"));
}

}  // namespace

namespace {

// The game's own tables: every language says everything English says, and nothing English does not,
// each text with the same "{n}" places for the names and numbers filled in.
TEST(GameStringTables, EachTableHoldsExactlyTheEnglishKeysAndPlaces) {
  const std::filesystem::path folder = std::filesystem::path(SIDEWAYS_ASSET_DIR) / "Localization";
  // Gives the set of places for each key of one table. A file that is absent or is not JSON makes
  // the parse throw, which fails the test.
  auto keysOf = [&](const std::string& id) {
    std::ifstream in(folder / (id + ".json"));
    const nlohmann::json table = nlohmann::json::parse(in);
    std::map<std::string, std::set<std::string>> places;  // by key
    for (const auto& [key, text] : table.at("strings").items()) {
      EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << id << ": " << key;
      // The lookup creates the entry even for a text without places, so comparing two maps
      // compares their keys as well.
      std::set<std::string>& found = places[key];
      const std::string words = text.is_string() ? text.get<std::string>() : "";
      // In "{0} / {1}" the first brace is at 0 and closes at 2, giving the three characters "{0}";
      // the search goes on from 1 and finds "{1}" at 6. A set forgets order and repeats, so a
      // translation may move a place or use it twice.
      for (size_t at = words.find('{'); at != std::string::npos; at = words.find('{', at + 1))
        found.insert(words.substr(at, words.find('}', at) - at + 1));
    }
    return places;
  };
  Engine e;
  const auto& locales = e.Get<Localization>().availableLocales();
  ASSERT_GE(locales.size(), 3u);
  EXPECT_EQ(locales.front().identifier, "en") << "English comes first: it is the fallback";
  const auto english = keysOf("en");
  // Map equality fails on a key too few, a key too many or a differing place alike.
  for (const localization::Locale& locale : locales) EXPECT_EQ(keysOf(locale.identifier), english) << locale.name;
}

}  // namespace
