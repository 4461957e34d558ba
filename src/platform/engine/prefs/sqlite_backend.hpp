#pragma once
// Keeps a profile's preferences in its SQLite file. Every change is its own committed transaction by
// the time Upsert, Erase or EraseAll returns, except between BeginTogether and CommitTogether, where the
// changes share one transaction committed by CommitTogether: a change in it that fails ends the group,
// which is rolled back whole and reported as not saved. A file locked by another program is waited for
// (kProfileBusyTimeoutMs) before a write gives up. A failure (disk full, file still locked) is logged
// with the key and the file, and the failures after it, groups included, only counted until a write
// gets through again (or the store closes), when one line says how many there were; a single change's
// in-memory value stands regardless. A profile opened read-only (it cannot be written) takes no writes
// at all: its values were read, and changes last this run only, as its one error line at start said.
#include <memory>
#include <string>

#include "platform/engine/prefs/preferences.hpp"
#include "platform/engine/prefs/sqlite_handles.hpp"

namespace engine {

class SqlitePreferenceBackend final : public PreferenceBackend {
 public:
  // Null when the profile at path cannot be used at all; the reason has been logged.
  static std::unique_ptr<SqlitePreferenceBackend> Open(const std::string& path);
  ~SqlitePreferenceBackend() override;

  std::vector<std::pair<std::string, PreferenceValue>> LoadAll() override;
  void Upsert(std::string_view key, const PreferenceValue& value) override;
  void Erase(std::string_view key) override;
  void EraseAll() override;
  bool BeginTogether() override;
  bool CommitTogether() override;

  const std::string& path() const { return path_; }

 private:
  SqlitePreferenceBackend(std::string path, SqliteDatabase db);
  // Steps a bound statement once and resets it. SQLite's message when that failed.
  std::optional<std::string> Step(sqlite3_stmt* statement);
  // Steps one change (upsert or erase): on its own, committed at once; in a group, unless an earlier
  // change of the group failed, which leaves the rest of the group unwritten.
  void Change(sqlite3_stmt* statement, const std::string& what);
  // Undoes whatever the open group wrote, if SQLite has not done so already.
  void RollBack();
  // Logs the first of a run of failed writes; counts the rest.
  void Failed(const std::string& what, const std::string& why);
  // Says how many writes failed after the one logged, and starts counting afresh.
  void ReportFailures();

  std::string path_;
  SqliteDatabase db_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  bool inTransaction_ = false;
  // A change of the open group failed: the group is not saved.
  bool groupFailed_ = false;
  bool readOnly_ = false;
  size_t failedWrites_ = 0;
  std::string lastFailure_;
};

}  // namespace engine
