#pragma once
// The game's languages: the available locales, the one selected (kept in the preference store
// under kSelectedLocaleKey), and each locale's string table, read from assets/Localization/.
// Locales.json lists the locales in the order the game offers them; <identifier>.json holds one
// locale's texts by key. The first locale is the fallback: an entry a table lacks is drawn from it,
// with one warning per locale and key.
//
// Both files follow every settings file's rules (platform/settings/field_reader.hpp): an unknown
// field, an entry that is not a text, or a text whose places "{0}", "{1}"... cannot be filled is one
// error naming the file and the key. A table with such an error is left out whole, so its language
// shows the fallback's words until the file is mended.
//
// Words reach the screen one way: a LocalizedText on the label holds the key and its values and
// shows them in the selected locale, again after every language change. Game code that writes a
// label at run time hands it Words (Show below), never a finished text.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine.hpp"

namespace localization {

inline constexpr std::string_view kSelectedLocaleKey = "SelectedLocale";
// The locale list, under the asset folder.
inline constexpr std::string_view kLocalesFile = "Localization/Locales.json";

// The most places ("{0}" to "{9}") a text may have.
inline constexpr size_t kMaxPlaces = 10;

// What a label says: a string-table key and the values its "{0}", "{1}"... stand for, each a name
// or a number (never a word of the game's own). An empty key says nothing.
struct Words {
  Words() = default;
  Words(std::string_view tableKey, std::vector<std::string> filling = {})
      : key(tableKey), values(std::move(filling)) {}

  std::string key;
  std::vector<std::string> values;
  bool operator==(const Words&) const = default;
};

struct Locale {
  std::string identifier;  // "en", also the table's file name
  std::string name;        // as the language calls itself: "Deutsch"
};

class Localization final : public engine::Module {
 public:
  explicit Localization(engine::Engine& engine);

  // Done once the locales and their tables are read (at once: they are small files).
  std::shared_ptr<engine::AsyncOperation> InitializationOperation() const { return initialization_; }

  const std::vector<Locale>& availableLocales() const { return locales_; }
  // Index into availableLocales(); 0 when nothing (or something unknown) is stored.
  int selectedIndex() const { return selected_; }
  const Locale* selectedLocale() const;
  // Stores the locale's identifier and raises selectedLocaleChanged; an index out of range is
  // refused with an error.
  void SelectLocale(int index);
  engine::Event<> selectedLocaleChanged;

  // `key`'s text in the selected locale, else in the fallback locale (one warning per locale and
  // key), else the key itself (one error per key); each "{n}" in it filled with values[n], for
  // texts around a name or a number: "Kick Player {0}?". A place without a value stays as it is.
  std::string Get(std::string_view key, const std::vector<std::string>& values = {});
  std::string Get(const Words& words) { return Get(words.key, words.values); }

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  void ReadLocales();
  // The text, or null after the warning or error that says why there is none.
  const std::string* Find(std::string_view key);

  engine::Engine& engine_;
  std::shared_ptr<engine::AsyncOperation> initialization_;
  std::vector<Locale> locales_;
  std::vector<Table> tables_;  // by locale
  int selected_ = 0;
  std::unordered_set<std::string> reported_;  // "<locale>/<key>" already warned about
};

// Shows its Words on the label on its own object, and again whenever the language changes.
class LocalizedText : public engine::Component {
 public:
  // From now on the label says `words`: at once, and in each language chosen later. Empty words
  // clear the label and leave it to the data (a name, a number) game code writes on it.
  void Show(Words words);
  const Words& words() const { return words_; }

  void OnEnabled() override;
  // Again, for a label made at run time whose words are given after it was added.
  void OnStarted() override { Refresh(); }
  void OnDisabled() override;

 private:
  void Refresh();

  Words words_;
  engine::SubscriptionId subscription_ = 0;
};

// `label` says `words` from now on, through the LocalizedText on its object (added on first use).
// No label, nothing shown. The one way game code puts a word on screen at run time.
void Show(engine::Text* label, Words words);

}  // namespace localization
