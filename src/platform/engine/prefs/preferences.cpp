#include "platform/engine/prefs/preferences.hpp"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace engine {

namespace {

// Floats compare by bits: a NaN written twice is unchanged, and -0 replacing +0 is a change.
bool SameValue(int32_t a, int32_t b) { return a == b; }
bool SameValue(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameValue(const std::string& a, std::string_view b) { return a == b; }

// Text comes in as a view but the map must own its characters, so it is held as std::string;
// numbers keep their type.
template <typename T>
using StoredType = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferenceBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) return;
  // Should a key come twice, the later entry wins.
  for (auto& [key, value] : backend_->LoadAll()) values_.insert_or_assign(std::move(key), std::move(value));
}

Preferences::~Preferences() = default;

template <typename T>
const T* Preferences::Find(std::string_view key) const {
  const auto it = values_.find(key);
  // get_if gives null for another type, so callers treat a mismatch like a missing key.
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto* held = Find<int32_t>(key);
  return held ? *held : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const auto* held = Find<float>(key);
  return held ? *held : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* held = Find<std::string>(key);
  return std::string(held ? std::string_view(*held) : defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PreferenceValue> Preferences::Get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void Preferences::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }

template <typename T>
void Preferences::Set(std::string_view key, T value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), StoredType<T>(value)).first;
  } else {
    const auto* held = std::get_if<StoredType<T>>(&it->second);
    // A change of type counts as a change: writing the float 1 over the integer 1 leaves held
    // null, so the new value is stored and sent on.
    if (held && SameValue(*held, value)) return;
    it->second = StoredType<T>(value);
  }
  if (backend_) backend_->Upsert(key, it->second);
}

void Preferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (backend_) backend_->Erase(key);
}

void Preferences::DeleteAll() {
  values_.clear();
  // Even with nothing in memory: rows the backend could not load go too, as the player asked.
  if (backend_) backend_->EraseAll();
}

bool Preferences::WriteTogether(const std::function<void()>& writes) {
  if (!backend_ || togetherDepth_ > 0) {
    ++togetherDepth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{togetherDepth_};
    writes();
    return true;
  }
  if (!backend_->BeginTogether()) return false;
  // What memory goes back to when the group does not reach the file. A profile is a few hundred small
  // values and groups are purchases, so a copy is cheap and leaves the single writes untouched.
  auto before = values_;
  bool saved = false;
  ++togetherDepth_;
  {
    // Committed on the way out whatever happens inside, so no transaction is left open.
    struct Commit {
      Preferences& prefs;
      bool& saved;
      ~Commit() {
        --prefs.togetherDepth_;
        saved = prefs.backend_->CommitTogether();
      }
    } commit{*this, saved};
    writes();
  }
  if (!saved) values_ = std::move(before);
  return saved;
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  // The hash map has no dependable order. Strings compare by byte, so "B" comes before "a".
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace engine
