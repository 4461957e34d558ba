// A preference file the game cannot use is moved aside whole, and a fresh profile starts in its place.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>

#include "platform/engine/log.hpp"
#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/test_files.hpp"

namespace engine {
namespace {

// A database made by another program; with keepWal its last rows are still only in its -wal, as when
// that program was killed.
void MakeDatabase(const std::string& path, const char* sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  if (keepWal) {
    // Closing the last connection normally copies the -wal into the database and deletes it. This
    // setting turns that off, so the rows stay in the -wal after sqlite3_close.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// Gives -1 when the query yields no row, for instance because the table is missing, so a failed
// read can't pass for an empty table. SQLite looks for the -wal under the database's own name, so
// rows kept there are counted only if it was moved along under the matching name.
int CountRows(const std::string& path, const char* table) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &statement, nullptr);
  const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// A real database whose first table's pages are overwritten past the header.
void MakeCorruptDatabase(const std::string& path) {
  // Fifty rows of 500 bytes come to about 25,000 bytes, enough to fill several pages after the
  // first.
  MakeDatabase(
      path,
      "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
      " INSERT INTO t SELECT randomblob(500) FROM n;");
  std::string bytes = ReadBytes(path);
  // With pages of 4096 bytes the first one, holding the header and the schema, stays whole. The
  // file therefore still looks like a database, and the damage shows when the table's pages are
  // read.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  WriteBytes(path, bytes);
}

// "<folder>/profile.db.damaged-" then a UTC time such as 20261223T061500Z.
bool IsDamagedName(const std::string& path, const std::string& folder) {
  const std::string prefix = folder + "/profile.db.damaged-";
  // The stamp has 16 characters: eight digits, T, six digits and Z. Checking the length first also
  // turns away names with a companion suffix.
  if (!path.starts_with(prefix) || path.size() != prefix.size() + 16) return false;
  const std::string_view stamp = std::string_view(path).substr(prefix.size());
  for (size_t i = 0; i < stamp.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(stamp[i])) != 0;
    // Index 8 must be the T and index 15 the Z; the rest must be digits. The ranges aren't
    // checked, so month 99 would pass.
    if (i == 8 ? stamp[i] != 'T' : i == 15 ? stamp[i] != 'Z' : !digit) return false;
  }
  return true;
}

class DamagedProfileTest : public ::testing::Test {
 protected:
  // Files in the folder named "profile.db.damaged-..." without a companion suffix.
  std::vector<std::string> DamagedCopies() const {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // Companions are left out so that the count equals the number of damaged profiles, whether
      // or not they had a -wal or -shm.
      if (name.starts_with("profile.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        copies.push_back(entry.path().string());
    }
    // Directory iteration has no set order, so the names are sorted to give a stable list.
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  // Must stay above `path_`, which is built from it.
  TempDir dir_;
  std::string path_ = dir_.File("profile.db");
};

TEST_F(DamagedProfileTest, IsMovedAsideWithOneErrorAndAFreshProfileStarts) {
  // `make` writes the unusable file, and `problem` is what the log line must say straight after
  // the path. The text for corrupt pages stops before its closing bracket, since SQLite's detail
  // after "corrupt" is not pinned down.
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* problem;
  } cases[] = {
      {"garbage", [](const std::string& p) { WriteBytes(p, std::string(3000, 'z')); },
       "is damaged (file is not a database)"},
      {"short garbage", [](const std::string& p) { WriteBytes(p, "not a db"); },
       "is damaged (file is not a database)"},
      {"corrupt pages", MakeCorruptDatabase, "is damaged (file is corrupt"},
      {"another program's database",
       [](const std::string& p) {
         MakeDatabase(p, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x');");
       },
       "does not hold this game's preferences (schema version 0, found table scores)"},
      {"our version, odd tables",
       [](const std::string& p) {
         MakeDatabase(p, "CREATE TABLE prefs(key, value); PRAGMA user_version = 1;");
       },
       "does not hold this game's preferences (schema version 1, found table prefs)"},
      {"newer version",
       [](const std::string& p) {
         MakeDatabase(
             p,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)"
             " WITHOUT ROWID; INSERT INTO prefs VALUES('Laps', 0, 7); PRAGMA user_version = 2;");
       },
       "has schema version 2, newer than this game knows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(path_);
    // Taken before OpenPreferences sees the file, to prove below that the moved copy is byte for
    // byte the same.
    const std::string before = ReadBytes(path_);
    {
      // The inner scope closes the fresh profile before it is opened again further down, so that
      // the value is read back from disk.
      LogCapture log;
      auto prefs = OpenPreferences(path_);
      const auto copies = DamagedCopies();
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_TRUE(IsDamagedName(copies[0], dir_.path().string())) << copies[0];
      EXPECT_TRUE(ReadBytes(copies[0]) == before) << "the moved file must keep every byte";
      // One line in all, at any level: the move must not log warnings or notes besides its error.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
      const std::string& text = log.lines()[0].text;
      EXPECT_TRUE(text.starts_with("Preference file " + path_ + " " + c.problem)) << text;
      EXPECT_TRUE(text.ends_with("; moved it to " + copies[0] + " and started a fresh profile")) << text;
      EXPECT_EQ(prefs->size(), 0u);
      prefs->SetInt("Laps", 3);
    }
    // Shows that the fresh profile lives in a real file at the original path, not just in memory.
    EXPECT_EQ(OpenPreferences(path_)->GetInt("Laps"), 3);
    // The folder is emptied because a copy left by this case would make the next one find two
    // where it expects one.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
  }
}

TEST_F(DamagedProfileTest, CompanionFilesMoveAlongAndEarlierCopiesAreNeverOverwritten) {
  WriteBytes(path_, "first damage");
  WriteBytes(path_ + "-wal", "first wal");
  WriteBytes(path_ + "-shm", "first shm");
  LogCapture log;
  // The returned profile is dropped at once, which closes the fresh file so that it can be removed
  // on the next line.
  OpenPreferences(path_).reset();
  std::filesystem::remove(path_);
  // The second damaged file is a readable database with its rows left in the -wal. It may arrive
  // within the same second as the first, when the time in the name alone could not keep the two
  // copies apart.
  MakeDatabase(path_, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1); INSERT INTO scores VALUES(2);",
               true);
  const std::string foreignBytes = ReadBytes(path_);
  const std::string foreignWal = ReadBytes(path_ + "-wal");
  // Without bytes in the -wal the checks on moving it would prove nothing, so the test stops here.
  ASSERT_FALSE(foreignWal.empty());
  OpenPreferences(path_).reset();

  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  // Copies are told apart by content, as name order need not follow the order in which they were
  // made.
  const bool firstIsGarbage = ReadBytes(copies[0]) == "first damage";
  const std::string& garbage = copies[firstIsGarbage ? 0 : 1];
  const std::string& foreign = copies[firstIsGarbage ? 1 : 0];
  EXPECT_EQ(ReadBytes(garbage), "first damage");
  EXPECT_EQ(ReadBytes(garbage + "-wal"), "first wal");
  EXPECT_EQ(ReadBytes(garbage + "-shm"), "first shm");
  EXPECT_TRUE(ReadBytes(foreign) == foreignBytes) << "looking at the file must not change it";
  EXPECT_TRUE(ReadBytes(foreign + "-wal") == foreignWal);
  // This comes after the byte comparisons because opening a database in WAL mode can itself create
  // or change its companion files.
  EXPECT_EQ(CountRows(foreign, "scores"), 2) << "rows only in the -wal must come along";
}

}  // namespace
}  // namespace engine
