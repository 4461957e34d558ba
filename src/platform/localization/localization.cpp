/*
 * Reads the locale list and a string table for each locale when the module is built, then answers
 * key lookups from memory. A lookup tries the selected locale's table, then the first locale's,
 * and ends with the key itself. Locales and tables sit in two vectors that share one index, and
 * the selection is that index. Changing it stores the identifier and raises an event, on which
 * each enabled label component looks its words up again and rewrites its label.
 */
#include "platform/localization/localization.hpp"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/settings/json_node.hpp"

namespace localization {
namespace {

// Reports done from the start, since the constructor has read everything before a caller can ask
// for the operation.
class Finished final : public engine::AsyncOperation {
 public:
  bool isDone() const override { return true; }
};

// A locale identifier names a file beside the list: letters, digits, '-' and '_' only.
bool PlainIdentifier(const std::string& id) {
  // With no dot or slash allowed, the identifier joined to ".json" cannot lead out of the table
  // folder.
  return !id.empty() && id.size() <= 16 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

// `text` with "{n}" filled by values[n]; a place past the values is filled with its own spelling,
// so it shows as it stands. Throws fmt::format_error for a text fmt cannot fill.
std::string Fill(std::string_view text, const std::vector<std::string>& values) {
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  for (const std::string& value : values) args.push_back(value);
  // Pads the arguments up to kMaxPlaces, so a missing value is no error: "{0} beat {1}" with only
  // "Ann" becomes "Ann beat {1}". A place of 10 or more still throws unless that many values were
  // given.
  for (size_t place = values.size(); place < kMaxPlaces; ++place) args.push_back(fmt::format("{{{}}}", place));
  return fmt::vformat(text, args);
}

// Reads the file's fields with `read`, by the settings files' rules; false after one error naming
// the file and what is wrong in it.
bool ReadFile(const std::filesystem::path& file, const std::function<void(settings::FieldReader&)>& read) {
  const std::string name = "Localization: " + file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log().Error(name + " cannot be opened");
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // With exceptions off, malformed text comes back as a discarded value, which the next check
  // catches.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    engine::Log().Error(name + " is not a JSON object");
    return false;
  }
  try {
    const settings::JsonNode node{document};
    settings::FieldReader fields(node, "");
    read(fields);
    // Must follow `read`, because only then is it known which fields nobody asked for.
    fields.RejectUnreadFields();
    return true;
  } catch (const settings::FieldError& e) {
    engine::Log().Error(name + ": " + e.what());
    return false;
  }
}

}  // namespace

Localization::Localization(engine::Engine& engine)
    : engine_(engine), initialization_(std::make_shared<Finished>()) {
  // Comes first, because the stored identifier is looked up among the locales this loads.
  ReadLocales();
  const std::string stored = engine_.preferences().GetString(kSelectedLocaleKey, "");
  if (stored.empty()) return;
  const auto it = std::find_if(locales_.begin(), locales_.end(), [&](const Locale& l) { return l.identifier == stored; });
  if (it == locales_.end()) {
    engine::Log().Warning("Localization: the stored locale '" + stored + "' is not offered; using " +
                          (locales_.empty() ? std::string("none") : locales_.front().name));
    // The selection stays at 0, the fallback, and the stored preference is not overwritten.
    return;
  }
  selected_ = static_cast<int>(it - locales_.begin());
}

void Localization::ReadLocales() {
  const std::filesystem::path folder = engine_.Get<engine::Resources>().assetDirectory();
  std::vector<Locale> listed;
  const bool read = ReadFile(folder / kLocalesFile, [&](settings::FieldReader& list) {
    list.ReadRecords("locales", [&](settings::FieldReader& entry) {
      // This reference holds only until the next emplace_back, so the entry is filled in
      // completely here.
      Locale& locale = listed.emplace_back();
      entry.Read("identifier", locale.identifier);
      locale.name = locale.identifier;
      entry.Read("name", locale.name);
    });
  });
  // Leaves no locales at all; lookups then show the bare keys.
  if (!read) return;
  for (Locale& locale : listed) {
    if (!PlainIdentifier(locale.identifier)) {
      engine::Log().Error("Localization: a locale in " + (folder / kLocalesFile).string() +
                          " has no usable \"identifier\" (letters, digits, '-' or '_'); it is left out");
      continue;
    }
    Table strings;
    const std::filesystem::path tableFile = folder / "Localization" / (locale.identifier + ".json");
    const bool whole = ReadFile(tableFile, [&](settings::FieldReader& table) {
      table.Read("strings", strings);
      for (const auto& [key, text] : strings) {
        try {
          // A trial fill without values: every place from 0 to 9 gets its own spelling, so what
          // throws here is a fault in the text itself, such as a lone brace or "{10}".
          Fill(text, {});
        } catch (const fmt::format_error& e) {
          table.Fail("strings." + key, fmt::format("cannot be filled ({}; places run from {{0}} to {{{}}}, and a "
                                                   "brace of its own is written twice)",
                                                   e.what(), kMaxPlaces - 1));
        }
      }
    });
    // A failed table is replaced by an empty one, dropping any texts already read, so that tables_
    // and locales_ keep the same index.
    tables_.push_back(whole ? std::move(strings) : Table{});
    locales_.push_back(std::move(locale));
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
  // Set before the event is raised, because subscribers look up their texts during the call.
  selected_ = index;
  engine_.preferences().SetString(kSelectedLocaleKey, locales_[static_cast<size_t>(index)].identifier);
  selectedLocaleChanged.Raise();
}

const std::string* Localization::Find(std::string_view key) {
  if (locales_.empty()) return nullptr;
  const Table& chosen = tables_[static_cast<size_t>(selected_)];
  if (const auto it = chosen.find(key); it != chosen.end()) return &it->second;
  const Locale& locale = locales_[static_cast<size_t>(selected_)];
  // True only the first time this locale and key miss. It is recorded before the fallback is
  // searched, so the warning and the error share one record.
  const bool first = reported_.insert(locale.identifier + "/" + std::string(key)).second;
  const Table& fallback = tables_.front();
  if (const auto it = fallback.find(key); it != fallback.end()) {
    if (first)
      engine::Log().Warning("Localization: " + locale.name + " has no text for '" + std::string(key) +
                            "'; showing " + locales_.front().name);
    return &it->second;
  }
  if (first) engine::Log().Error("Localization: no locale has a text for '" + std::string(key) + "'");
  return nullptr;
}

std::string Localization::Get(std::string_view key, const std::vector<std::string>& values) {
  const std::string* text = Find(key);
  // Every table text was checked to fill when it was read; a missing key shows as itself.
  return text ? Fill(*text, values) : std::string(key);
}

void LocalizedText::Show(Words words) {
  // Empty words are let through even when unchanged, so that showing them always clears the label.
  if (words == words_ && !words_.key.empty()) return;  // a refresh every frame writes nothing while it holds
  words_ = std::move(words);
  auto* label = GetComponent<engine::Text>();
  // Cleared here because Refresh leaves the label alone when the key is empty.
  if (label && words_.key.empty()) label->text.clear();
  Refresh();
}

void LocalizedText::OnEnabled() {
  // The callback holds `this`, so OnDisabled has to take it back.
  subscription_ = engine().Get<Localization>().selectedLocaleChanged.Subscribe([this] { Refresh(); });
  // Catches up with a language change made while the component was disabled and not subscribed.
  Refresh();
}

void LocalizedText::OnDisabled() {
  if (auto* languages = engine().Find<Localization>()) languages->selectedLocaleChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

void LocalizedText::Refresh() {
  auto* label = GetComponent<engine::Text>();
  // Without words the label is left to whatever data game code writes on it.
  if (!label || words_.key.empty()) return;
  std::string shown = engine().Get<Localization>().Get(words_);
  // Written only when the text differs, so an unchanged label is not touched.
  if (label->text != shown) label->text = std::move(shown);
}

void Show(engine::Text* label, Words words) {
  if (!label) return;
  auto* localized = label->GetComponent<LocalizedText>();
  if (!localized) localized = &label->gameObject().AddComponent<LocalizedText>();
  localized->Show(std::move(words));
}

}  // namespace localization
