#pragma once
// The preference store: int32, float32 and text values by case-sensitive key.
//
// Reads come from an in-memory copy. A write that changes a value updates the copy and hands the
// new value to the backend at once (the SQLite backend commits it before returning); a write of an
// unchanged value touches nothing. Reading a key as another type than it holds returns the default.
// A group of writes (WriteTogether) is kept whole or not at all, in memory as in the file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int32_t, float, std::string>;

// Where values are kept between runs. Loaded once at start; told of every change.
class PreferenceBackend {
 public:
  virtual ~PreferenceBackend() = default;
  virtual std::vector<std::pair<std::string, PreferenceValue>> LoadAll() = 0;
  virtual void Upsert(std::string_view key, const PreferenceValue& value) = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void EraseAll() = 0;
  // The changes between these two reach the store as one: all of them or, after a crash, none.
  // BeginTogether is false when no group can be started (the store stays busy): nothing is written.
  // CommitTogether is false when the group did not reach the store: none of it did.
  virtual bool BeginTogether() { return true; }
  virtual bool CommitTogether() { return true; }
};

class Preferences {
 public:
  // With no backend the store lives in memory only (tests, throwaway runs).
  explicit Preferences(std::unique_ptr<PreferenceBackend> backend = nullptr);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  std::optional<PreferenceValue> Get(std::string_view key) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Runs `writes`; every change they make reaches the backend as one transaction, so a process killed
  // part-way keeps all of them or none (a purchase's ownership and its price). False when the group
  // could not be saved (the store stayed busy, the disk is full): then `writes` did not run, or the
  // memory copy is put back as it was before them, so the run and the file agree that none of it
  // happened. Calls may nest: the outermost one commits and says how it went; inner ones say true.
  bool WriteTogether(const std::function<void()>& writes);

  // Every key, sorted.
  std::vector<std::string> Keys() const;
  size_t size() const { return values_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // The value under key when it holds a T, else null.
  template <typename T>
  const T* Find(std::string_view key) const;
  // T is int32_t, float or std::string_view; stores it unless the key already holds the same value.
  template <typename T>
  void Set(std::string_view key, T value);

  std::unique_ptr<PreferenceBackend> backend_;
  std::unordered_map<std::string, PreferenceValue, Hash, std::equal_to<>> values_;
  int togetherDepth_ = 0;
};

}  // namespace engine
