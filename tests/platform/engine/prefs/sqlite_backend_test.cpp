/*
 * Tests the SQLite preference store from outside: values go in through one Preferences object and
 * are read back through a freshly opened one or a raw SQLite connection. Failures are real ones,
 * brought about by locks on a second connection, a trigger that aborts an insert, file
 * permissions, a file size limit and unreadable rows, while a captured log counts the error lines.
 * Two rules run through them: a single write that fails still changes the value in memory, whereas
 * a failed group is taken back in memory too. A run of failures logs its first error at once and
 * the number of the others when a write next gets through.
 */
#include "platform/engine/prefs/sqlite_backend.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <future>
#include <limits>
#include <thread>

#include "platform/engine/log.hpp"
#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/test_files.hpp"
#include "support/child_process.hpp"

namespace engine {
namespace {

class SqliteBackendTest : public ::testing::Test {
 protected:
  // A second connection to the profile, as another program would have.
  SqliteDatabase Connect() const {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    return SqliteDatabase(db);
  }
  // ASSERT_EQ returns from this helper only: a statement that fails marks the test as failed, but
  // the caller carries on.
  void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }

  TempDir dir_;
  // Built from dir_, which therefore has to be declared first.
  std::string path_ = dir_.File("profile.db");
};

TEST_F(SqliteBackendTest, EveryKindOfValueSurvivesAReopenBitForBit) {
  // The length is given because a string built from the literal alone would end at the NUL.
  const std::string withNul("a\0b", 3);
  {
    auto prefs = OpenPreferences(path_);
    prefs->SetInt("Min", std::numeric_limits<int32_t>::min());
    prefs->SetInt("Max", std::numeric_limits<int32_t>::max());
    prefs->SetFloat("MinusZero", -0.0f);
    prefs->SetFloat("NaN", std::bit_cast<float>(0x7fc00123u));
    prefs->SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    prefs->SetString("Name", "Kéi ドリフト");
    prefs->SetString(withNul, withNul);
    prefs->SetString("", "");
    // Goes from number to text, so the stored row has to change its type along with its value.
    prefs->SetInt("Replaced", 1);
    prefs->SetString("Replaced", "by text");
    prefs->SetInt("Deleted", 1);
    prefs->DeleteKey("Deleted");
  }
  LogCapture log;
  auto prefs = OpenPreferences(path_);
  EXPECT_EQ(prefs->GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(prefs->GetInt("Max"), std::numeric_limits<int32_t>::max());
  // Compared as bits, since -0.0f == 0.0f and a NaN equals nothing, not even itself.
  EXPECT_EQ(std::bit_cast<uint32_t>(prefs->GetFloat("MinusZero")), 0x80000000u);
  EXPECT_EQ(std::bit_cast<uint32_t>(prefs->GetFloat("NaN")), 0x7fc00123u);
  EXPECT_EQ(prefs->GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(prefs->GetString("Name"), "Kéi ドリフト");
  EXPECT_EQ(prefs->GetString(withNul), withNul);
  EXPECT_TRUE(prefs->HasKey(""));
  EXPECT_EQ(prefs->GetString("Replaced"), "by text");
  EXPECT_FALSE(prefs->HasKey("Deleted"));
  // Replaced counts once though it was set twice, and Deleted does not count.
  EXPECT_EQ(prefs->size(), 9u);
  EXPECT_TRUE(log.lines().empty());

  prefs->DeleteAll();
  // Closed before the count, so that the answer comes from the file and not from this object's
  // memory.
  prefs.reset();
  EXPECT_EQ(OpenPreferences(path_)->size(), 0u);
}

TEST_F(SqliteBackendTest, CreatesMissingFolders) {
  const std::string nested = dir_.File("a/b/c/profile.db");
  // The temporary store is destroyed at the end of this statement, so the next line opens a file
  // that nobody holds.
  OpenPreferences(nested)->SetInt("Laps", 5);
  EXPECT_EQ(OpenPreferences(nested)->GetInt("Laps"), 5);
}

TEST_F(SqliteBackendTest, AFailedWriteIsLoggedWithKeyAndFileAndTheGameCarriesOn) {
  auto prefs = OpenPreferences(path_);
  prefs->SetInt("Laps", 1);
  const SqliteDatabase other = Connect();
  // Keeps the store's connection from writing until the COMMIT below.
  Exec(other.get(), "BEGIN EXCLUSIVE");

  {
    // Ends with this block, so the capture after the COMMIT starts counting from zero.
    LogCapture log;
    prefs->SetInt("Laps", 2);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("'Laps'"));
    EXPECT_TRUE(log.Contains(path_));
    EXPECT_EQ(prefs->GetInt("Laps"), 2);
    // The failures that follow are counted, not logged one by one.
    prefs->SetInt("Laps", 4);
    prefs->SetString("Nick", "Kim");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  Exec(other.get(), "COMMIT");
  LogCapture log;
  prefs->SetInt("Laps", 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  // The two are Laps = 4 and Nick; the failure of Laps = 2 had its own line already.
  EXPECT_TRUE(log.Contains("2 more preference writes to " + path_ + " failed"));
  prefs.reset();
  EXPECT_EQ(OpenPreferences(path_)->GetInt("Laps"), 3);
}

// A profile that cannot be written is still read: every stored value, one error line, and the
// run's changes kept in memory without a line each. `Unwritable` makes it so while the profile opens.
class UnwritableProfileTest : public SqliteBackendTest {
 protected:
  // Leaves the values that ExpectReadAndKeptInMemory looks for. The store is closed on return, so
  // they are in the file before a test makes it unwritable.
  void Store() {
    auto prefs = OpenPreferences(path_);
    prefs->SetInt("Currency", 777);
    prefs->SetFloat("MasterVolume", 0.25f);
    prefs->SetString("Nick", "Kim");
  }
  // Expects a log that was capturing before the profile was opened, since opening is what produces
  // the one error line. The single write and the group that follow must not add another.
  void ExpectReadAndKeptInMemory(std::unique_ptr<Preferences> prefs, LogCapture& log) {
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_TRUE(log.Contains("Cannot write preference file " + path_)) << log.lines().front().text;
    EXPECT_TRUE(log.Contains("its values are read, changes last only this run"));
    EXPECT_EQ(prefs->GetInt("Currency"), 777);
    EXPECT_EQ(prefs->GetFloat("MasterVolume"), 0.25f);
    EXPECT_EQ(prefs->GetString("Nick"), "Kim");
    prefs->SetInt("Currency", 5);
    prefs->WriteTogether([&] { prefs->SetInt("DrifterOwned", 1); });
    EXPECT_EQ(prefs->GetInt("Currency"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
};

TEST_F(UnwritableProfileTest, AWriteProtectedProfileIsRead) {
  Store();
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  if (geteuid() != 0) {
    LogCapture log;
    ExpectReadAndKeptInMemory(OpenPreferences(path_), log);
  } else {
    // Permissions do not hold the superuser back: the profile is opened by a child running as nobody,
    // whose exit status says whether every expectation held.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::others_all, std::filesystem::perm_options::add);
    test_support::ChildProcess child(
        [&] {
          // The group goes first: once the user is no longer root, the process may not change its
          // group. Status 2 sets a failed switch apart from a failed expectation, which gives 1.
          if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
          LogCapture log;
          ExpectReadAndKeptInMemory(OpenPreferences(path_), log);
          // Failures recorded here stay in the child's copy of the test state, so the exit status
          // has to carry them to the parent.
          return HasFailure() ? 1 : 0;
        },
        test_support::ChildProcess::Capture::Stdout);
    ASSERT_TRUE(child.started());
    const std::optional<int> status = child.Finish(std::chrono::seconds(60));
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the child's expectations failed:\n" << child.Report();
  }
  // The 5 that the expectations set for Currency must not have reached the file.
  EXPECT_EQ(OpenPreferences(path_)->GetInt("Currency"), 777) << "the file is as it was";
}

TEST_F(UnwritableProfileTest, AProfileOnAFullDiskIsRead) {
  Store();
  // No file may grow: SQLite cannot make the index it keeps beside the profile, as on a full disk.
  rlimit was{};
  getrlimit(RLIMIT_FSIZE, &was);
  // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with an error that SQLite can report. It has to be in place before the
  // limit is.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = was;
  // Only the soft limit is lowered, so an unprivileged process may raise it again afterwards.
  full.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &full);
  LogCapture log;
  auto prefs = OpenPreferences(path_);
  // The limit binds the whole process, so it is lifted as soon as the profile is open, and before
  // the signal's handler is put back.
  setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, previousHandler);
  ExpectReadAndKeptInMemory(std::move(prefs), log);
}

TEST_F(SqliteBackendTest, WritesMadeTogetherReachTheFileAsOne) {
  auto prefs = OpenPreferences(path_);
  prefs->SetInt("Currency", 100);
  prefs->WriteTogether([&] {
    prefs->SetInt("DrifterOwned", 1);
    // Nested groups join the outer one.
    prefs->WriteTogether([&] { prefs->SetInt("Currency", 40); });
    // Until the group ends another reader of the file sees neither change.
    const auto outside = OpenPreferences(path_);
    // Checked after the nested group has ended, so it also shows that the inner end committed
    // nothing.
    EXPECT_FALSE(outside->HasKey("DrifterOwned"));
    EXPECT_EQ(outside->GetInt("Currency"), 100);
    // Memory runs ahead of the file inside a group: the store itself already answers 40 while the
    // file still gives 100.
    EXPECT_EQ(prefs->GetInt("Currency"), 40);
  });
  const auto after = OpenPreferences(path_);
  EXPECT_EQ(after->GetInt("DrifterOwned"), 1);
  EXPECT_EQ(after->GetInt("Currency"), 40);
  // Single writes commit on their own again.
  prefs->SetInt("Currency", 10);
  EXPECT_EQ(OpenPreferences(path_)->GetInt("Currency"), 10);
}

// Another program holding the file for a moment (a backup reading it) is waited for.
TEST_F(SqliteBackendTest, AGroupWaitsForTheFileAnotherProgramHoldsForAMoment) {
  auto prefs = OpenPreferences(path_);
  prefs->SetInt("Currency", 100);
  // Holds the main thread back until the lock is taken; otherwise the group could finish first and
  // the test would not exercise the wait.
  std::promise<void> holding;
  std::thread other([&] {
    const SqliteDatabase db = Connect();
    Exec(db.get(), "BEGIN IMMEDIATE");
    holding.set_value();
    // The store's own wait for the lock has to outlast these 1.2 seconds for the group to be
    // saved.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    Exec(db.get(), "COMMIT");
  });
  holding.get_future().wait();
  LogCapture log;
  const bool saved = prefs->WriteTogether([&] {
    prefs->SetInt("DrifterOwned", 1);
    prefs->SetInt("Currency", 40);
  });
  // Joined before the checks, as destroying a thread that is still joinable terminates the
  // program.
  other.join();
  EXPECT_TRUE(saved);
  EXPECT_TRUE(log.lines().empty());
  const auto after = OpenPreferences(path_);
  EXPECT_EQ(after->GetInt("DrifterOwned"), 1);
  EXPECT_EQ(after->GetInt("Currency"), 40);
}

// A purchase that does not reach the file is none: memory and file keep the balance and lack the
// item, and the next write that gets through does not store the lost purchase's balance.
TEST_F(SqliteBackendTest, AGroupThatCannotBeSavedLeavesMemoryAndFileAsBefore) {
  using Sql = std::function<void(sqlite3*)>;
  // Each fault is set up on a second connection once the file holds Currency = 100, and mend
  // removes it so that the next write can get through.
  const struct {
    const char* name;
    Sql fault;
    Sql mend;
  } cases[] = {
      {"the file held past the wait", [&](sqlite3* db) { Exec(db, "BEGIN EXCLUSIVE"); },
       [&](sqlite3* db) { Exec(db, "COMMIT"); }},
      // The first change of the group fails; the balance after it must not be saved on its own.
      {"a change of the group refused",
       [&](sqlite3* db) {
         // RAISE(ABORT) undoes the refused statement but leaves the transaction open. Unless the
         // store rolls back the whole group, the balance of 40 could be committed without the
         // item.
         Exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'DrifterOwned'"
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END");
       },
       [&](sqlite3* db) { Exec(db, "DROP TRIGGER refuse"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path_);
    auto prefs = OpenPreferences(path_);
    prefs->SetInt("Currency", 100);
    const SqliteDatabase other = Connect();
    c.fault(other.get());
    LogCapture log;
    // The second attempt shows that a failed group leaves the store fit for another, and gives the
    // run a failure that is counted instead of logged.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_FALSE(prefs->WriteTogether([&] {
        prefs->SetInt("DrifterOwned", 1);
        prefs->SetInt("Currency", 40);
      }));
      EXPECT_EQ(prefs->GetInt("Currency"), 100);
      EXPECT_FALSE(prefs->HasKey("DrifterOwned"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a run of failures is logged once";
    EXPECT_TRUE(log.Contains(path_));
    c.mend(other.get());
    prefs->SetString("Nick", "Kim");
    // One line for the first failed attempt, and one from this write reporting the second.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("1 more preference writes to " + path_ + " failed"));
    prefs.reset();
    const auto after = OpenPreferences(path_);
    EXPECT_EQ(after->GetInt("Currency"), 100);
    EXPECT_FALSE(after->HasKey("DrifterOwned"));
    EXPECT_EQ(after->GetString("Nick"), "Kim");
  }
}

TEST_F(SqliteBackendTest, AnUnreadableRowIsLoggedSkippedAndKept) {
  OpenPreferences(path_)->SetInt("Laps", 1);
  {
    const SqliteDatabase other = Connect();
    // Each row costs one error line. Big, for example, holds 4294967296, which is 2 to the power
    // of 32 and does not fit in an int32_t.
    Exec(other.get(), "INSERT INTO prefs VALUES('Odd', 9, 1), ('Big', 0, 4294967296), ('Wrong', 2, 5)");
  }
  LogCapture log;
  auto prefs = OpenPreferences(path_);
  EXPECT_EQ(prefs->Keys(), std::vector<std::string>{"Laps"});
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains("Preference Odd in " + path_));
  prefs.reset();

  const SqliteDatabase other = Connect();
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(other.get(), "SELECT count(*) FROM prefs", -1, &raw, nullptr);
  // Declared after the connection, so it is destroyed before it; SQLite refuses to close a
  // connection that still has statements.
  const SqliteStatement count(raw);
  ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
  // Laps and the three unreadable rows. The store hides those from Keys(), so they are counted in
  // the table directly.
  EXPECT_EQ(sqlite3_column_int(raw, 0), 4);
}

TEST_F(SqliteBackendTest, AFileThatCannotBeOpenedLeavesAMemoryStore) {
  const std::string blocker = dir_.File("not-a-folder");
  WriteBytes(blocker, "x");
  // The first path fails when SQLite opens it, the second earlier, when the folder above the
  // profile has to be made where a plain file stands.
  const struct {
    const char* name;
    std::string path;
    const char* fragment;
  } cases[] = {
      {"path is a folder", dir_.path().string(), "Cannot open preference file"},
      {"folder is a file", blocker + "/profile.db", "Cannot create folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto prefs = OpenPreferences(c.path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.fragment));
    EXPECT_TRUE(log.Contains(c.path));
    prefs->SetInt("Laps", 2);
    EXPECT_EQ(prefs->GetInt("Laps"), 2);
  }
  // The attempt to make a folder there must not replace or change the file in its way.
  EXPECT_EQ(ReadBytes(blocker), "x");
}

}  // namespace
}  // namespace engine
