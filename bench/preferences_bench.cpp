// Preference store costs. Reads and unchanged writes never leave memory; a changed write is committed to
// the profile's SQLite file before it returns, and is measured against a bare SQLite upsert of the same row
// (same schema, statement and connection settings) on a separate file.
//
// The files live in a fresh folder under /tmp, which here is the ordinary disk rather than tmpfs: with
// synchronous=NORMAL a commit does not fsync, so the disk's own flush speed does not enter either figure.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/profile_database.hpp"

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = "/tmp/sideways-prefs-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A profile holding a few dozen keys besides the one measured, as a real one would.
std::unique_ptr<engine::Preferences> OpenFilledProfile(const std::string& path) {
  auto prefs = engine::OpenPreferences(path);
  for (int i = 0; i < 50; ++i) prefs->SetInt("Setting" + std::to_string(i), i);
  prefs->SetInt("Volume", 0);
  return prefs;
}

void BM_ReadInt(benchmark::State& state) {
  const ScratchFolder folder;
  const auto prefs = OpenFilledProfile(folder.File("profile.db"));
  for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt("Volume"));
}
BENCHMARK(BM_ReadInt);

void BM_WriteUnchanged(benchmark::State& state) {
  const ScratchFolder folder;
  const auto prefs = OpenFilledProfile(folder.File("profile.db"));
  for (auto _ : state) prefs->SetInt("Volume", 0);
}
BENCHMARK(BM_WriteUnchanged);

void BM_WriteChanged(benchmark::State& state) {
  const ScratchFolder folder;
  const auto prefs = OpenFilledProfile(folder.File("profile.db"));
  int32_t value = 0;
  for (auto _ : state) prefs->SetInt("Volume", ++value);
}
BENCHMARK(BM_WriteChanged);

// The floor for BM_WriteChanged: SQLite alone doing the same commit.
void BM_BareSqliteUpsert(benchmark::State& state) {
  const ScratchFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open_v2(folder.File("bare.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const std::string setup = std::string(engine::kProfileConnectionSettings) + engine::kProfileSchema + ";";
  if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db, engine::kProfileUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  const auto write = [upsert](std::string_view key, int32_t value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 0);
    sqlite3_bind_int(upsert, 3, value);
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
  };
  for (int i = 0; i < 50; ++i) write("Setting" + std::to_string(i), i);
  write("Volume", 0);
  int32_t value = 0;
  for (auto _ : state)
    if (!write("Volume", ++value)) state.SkipWithError("upsert failed");
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsert);

}  // namespace
