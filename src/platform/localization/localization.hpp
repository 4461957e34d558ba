#pragma once
// The game's languages: the available locales, the one selected (kept in the preference store
// under kSelectedLocaleKey), and each locale's string table, read from assets/Localization/.
// Locales.json lists the locales in the order the game offers them; <identifier>.json holds one
// locale's texts by key. The first locale is the fallback: an entry a table lacks is drawn from it,
// with one warning per locale and key.
//
// Game code reaches it as engine.Get<localization::Localization>(); LocalizedText keeps a label
// showing one key's text in the selected locale.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine.hpp"

namespace localization {

inline constexpr std::string_view kSelectedLocaleKey = "SelectedLocale";
// The locale list, under the asset folder.
inline constexpr std::string_view kLocalesFile = "Localization/Locales.json";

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
  // key), else the key itself (one error per key).
  std::string Get(std::string_view key);
  // The same with each "{0}", "{1}"... in the text replaced by that value, for texts around a name
  // or a number: "Kick Player {0}?".
  std::string Get(std::string_view key, std::initializer_list<std::string_view> values);

 private:
  using Table = std::unordered_map<std::string, std::string>;
  void ReadLocales();

  engine::Engine& engine_;
  std::shared_ptr<engine::AsyncOperation> initialization_;
  std::vector<Locale> locales_;
  std::vector<Table> tables_;  // by locale
  int selected_ = 0;
  std::unordered_set<std::string> reported_;  // "<locale>/<key>" already warned about
};

// `key`'s text, "{n}" filled with the n-th value, in the current engine's chosen language: for game
// code that writes a text at run time.
std::string Say(std::string_view key, std::initializer_list<std::string_view> values = {});

// Shows `key`'s text on the label on its own object, and again whenever the language changes.
class LocalizedText : public engine::Component {
 public:
  std::string key;

  void OnEnabled() override;
  // Again, for a label made at run time whose key is set after it was added.
  void OnStarted() override { Refresh(); }
  void OnDisabled() override;
  void Refresh();

 private:
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace localization
