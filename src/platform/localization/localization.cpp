/*
 * Reads the locale list and one string table per locale from the asset folder, then answers text
 * lookups from the selected table, else from the first one, else with the key itself. The
 * constructor does all the reading, so later lookups touch only memory. locales_ and tables_ grow
 * together and share one index, which selected_ also uses. SelectLocale stores the choice and
 * raises selectedLocaleChanged, on which each enabled LocalizedText looks its key up again.
 */
#include "platform/localization/localization.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace localization {
namespace {

// The constructor reads every file before it returns, so the operation it hands out is done from
// the start.
class Finished final : public engine::AsyncOperation {
 public:
  bool isDone() const override { return true; }
};

// The JSON in `file`, or null after one error naming the file.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log().Error("Localization: cannot open " + file.string());
    return nullptr;
  }
  // With exceptions turned off, a syntax error gives a discarded value, so broken text and valid
  // JSON of another kind, such as an array, end in the same error.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log().Error("Localization: " + file.string() + " is not a JSON object");
    return nullptr;
  }
  return json;
}

// A locale identifier names a file beside the list: letters, digits, '-' and '_' only.
bool PlainIdentifier(const std::string& id) {
  // The id becomes part of a path, so separators and dots are refused: "pt-BR" passes, "../en"
  // does not. The cast is needed because isalnum is undefined for negative char values.
  return !id.empty() && id.size() <= 16 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

Localization::Localization(engine::Engine& engine)
    : engine_(engine), initialization_(std::make_shared<Finished>()) {
  ReadLocales();
  const std::string stored = engine_.preferences().GetString(kSelectedLocaleKey, "");
  if (stored.empty()) return;
  const auto it = std::find_if(locales_.begin(), locales_.end(), [&](const Locale& l) { return l.identifier == stored; });
  if (it == locales_.end()) {
    engine::Log().Warning("Localization: the stored locale '" + stored + "' is not offered; using " +
                          (locales_.empty() ? std::string("none") : locales_.front().name));
    return;
  }
  selected_ = static_cast<int>(it - locales_.begin());
}

void Localization::ReadLocales() {
  const std::filesystem::path folder = engine_.Get<engine::Resources>().assetDirectory();
  const nlohmann::json list = ReadJson(folder / kLocalesFile);
  if (list.is_null()) return;
  const auto entries = list.find("locales");
  if (entries == list.end() || !entries->is_array()) {
    engine::Log().Error("Localization: " + (folder / kLocalesFile).string() + " has no \"locales\" array");
    return;
  }
  for (const nlohmann::json& entry : *entries) {
    // An entry that is not an object gets an empty id, which PlainIdentifier refuses. A missing
    // name falls back to the id.
    const std::string id = entry.is_object() ? entry.value("identifier", "") : "";
    const std::string name = entry.is_object() ? entry.value("name", id) : "";
    if (!PlainIdentifier(id)) {
      engine::Log().Error("Localization: a locale in " + (folder / kLocalesFile).string() +
                          " has no usable \"identifier\" (letters, digits, '-' or '_'); it is left out");
      continue;
    }
    const std::filesystem::path tableFile = folder / "Localization" / (id + ".json");
    const nlohmann::json table = ReadJson(tableFile);
    // Both lists grow before the table is checked, so a locale whose file is missing or malformed
    // keeps its index with an empty table, and its lookups fall through to the first locale.
    Table& strings = tables_.emplace_back();
    locales_.push_back({id, name});
    const auto found = table.is_null() ? table.end() : table.find("strings");
    if (table.is_null() || found == table.end() || !found->is_object()) {
      if (!table.is_null()) engine::Log().Error("Localization: " + tableFile.string() + " has no \"strings\" object");
      continue;
    }
    for (const auto& [key, text] : found->items())
      if (text.is_string()) strings.emplace(key, text.get<std::string>());
  }
}

const Locale* Localization::selectedLocale() const {
  return locales_.empty() ? nullptr : &locales_[static_cast<size_t>(selected_)];
}

void Localization::SelectLocale(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size())) {
    engine::Log().Error("Localization: there is no locale number " + std::to_string(index) + " of " +
                        std::to_string(locales_.size()));
    return;
  }
  selected_ = index;
  // The identifier is stored, not the index, so the choice survives a reordered locale list.
  engine_.preferences().SetString(kSelectedLocaleKey, locales_[static_cast<size_t>(index)].identifier);
  selectedLocaleChanged.Raise();
}

std::string Localization::Get(std::string_view key) {
  const std::string wanted(key);
  if (locales_.empty()) return wanted;
  const Table& chosen = tables_[static_cast<size_t>(selected_)];
  if (const auto it = chosen.find(wanted); it != chosen.end()) return it->second;
  const Locale& locale = locales_[static_cast<size_t>(selected_)];
  // The insert tells whether this pair is new, so a label refreshed many times logs a missing key
  // once. With the first locale selected, the fallback is the table just searched, and the lookup
  // ends with the key.
  const bool first = reported_.insert(locale.identifier + "/" + wanted).second;
  const Table& fallback = tables_.front();
  if (const auto it = fallback.find(wanted); it != fallback.end()) {
    if (first)
      engine::Log().Warning("Localization: " + locale.name + " has no text for '" + wanted + "'; showing " +
                            locales_.front().name);
    return it->second;
  }
  if (first) engine::Log().Error("Localization: no locale has a text for '" + wanted + "'");
  return wanted;
}

std::string Localization::Get(std::string_view key, std::initializer_list<std::string_view> values) {
  std::string text = Get(key);
  int index = 0;
  for (const std::string_view value : values) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // The search resumes behind the inserted value, so a value that contains its own mark cannot
    // loop: "{0}" filled with "{0}" is replaced once.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

std::string Say(std::string_view key, std::initializer_list<std::string_view> values) {
  return engine::Engine::Current().Get<Localization>().Get(key, values);
}

void LocalizedText::OnEnabled() {
  subscription_ = engine().Get<Localization>().selectedLocaleChanged.Subscribe([this] { Refresh(); });
  Refresh();
}

void LocalizedText::OnDisabled() {
  if (auto* languages = engine().Find<Localization>()) languages->selectedLocaleChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

void LocalizedText::Refresh() {
  if (key.empty()) return;  // added at run time: the key comes next, and OnStarted shows it
  if (auto* label = GetComponent<engine::Text>()) label->text = engine().Get<Localization>().Get(key);
}

}  // namespace localization
