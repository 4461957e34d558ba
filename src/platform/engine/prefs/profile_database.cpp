#include "platform/engine/prefs/profile_database.hpp"

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/prefs/damaged_file.hpp"

namespace engine {

namespace {

constexpr const char* kMemoryOnly = "; preferences will last only this run";
constexpr const char* kReadOnly = "; its values are read, changes last only this run";

std::string ErrorText(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

bool CreateFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) return true;
  Log().Error("Cannot create folder " + folder.string() + " for preference file " + path + " (" +
              error.message() + ")" + kMemoryOnly);
  return false;
}

// "file:" + the path, escaped for SQLite's URI reader, + "?" + query.
std::string FileUri(const std::string& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

SqliteDatabase OpenFile(const std::string& path, std::string& unwritable) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDatabase db(raw);
  if (rc != SQLITE_OK) {
    Log().Error("Cannot open preference file " + path + " (" + ErrorText(raw, rc) + ")" + kMemoryOnly);
    return nullptr;
  }
  // SQLite falls back to read-only when the file is write-protected; changes would then fail one by one.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    unwritable = "it is read-only";
    return nullptr;
  }
  sqlite3_busy_timeout(raw, kProfileBusyTimeoutMs);
  return db;
}

// True when the file at path can be read, is not empty, and does not start as every SQLite file does. Checked
// before SQLite sees the file: closing a connection to a file it cannot read deletes the -wal beside it.
bool HeaderIsForeign(const std::string& path) {
  static constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  const auto got = static_cast<size_t>(in.gcount());
  return got > 0 && std::string_view(header, got) != kMagic;
}

// Runs one constant statement, handing each row to onRow. Returns SQLITE_DONE or the error code.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const SqliteStatement statement(raw);
  if (rc != SQLITE_OK) return rc;
  int step;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
  return step;
}

std::string Text(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

enum class Verdict { Ours, Empty, Foreign, Unreadable };

struct Finding {
  Verdict verdict;
  // Foreign: what is wrong, to follow "Preference file <path> ". Unreadable: SQLite's message.
  std::string problem;
};

Finding FromError(sqlite3* db, int rc) {
  if (rc == SQLITE_NOTADB) return {Verdict::Foreign, "is damaged (file is not a database)"};
  if (rc == SQLITE_CORRUPT)
    return {Verdict::Foreign, "is damaged (file is corrupt: " + ErrorText(db, rc) + ")"};
  return {Verdict::Unreadable, ErrorText(db, rc)};
}

bool HasOurColumns(sqlite3* db) {
  std::string columns;
  ForEachRow(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid",
             [&](sqlite3_stmt* row) { columns += Text(row, 0) + ":" + Text(row, 1) + " "; });
  return columns == "key:1 kind:0 value:0 ";
}

Finding Examine(sqlite3* db) {
  // The first read checks the header: garbage fails here with SQLITE_NOTADB.
  int version = 0;
  int rc =
      ForEachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
  if (rc != SQLITE_DONE) return FromError(db, rc);

  // A profile is a few pages, so checking every one of them costs well under a millisecond at start.
  std::string check;
  rc = ForEachRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) { check = Text(row, 0); });
  if (rc != SQLITE_DONE) return FromError(db, rc);
  if (check != "ok") return {Verdict::Foreign, "is damaged (file is corrupt: " + check + ")"};

  std::vector<std::string> objects;
  rc = ForEachRow(db,
                  "SELECT type || ' ' || name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'"
                  " ORDER BY name",
                  [&](sqlite3_stmt* row) { objects.push_back(Text(row, 0)); });
  if (rc != SQLITE_DONE) return FromError(db, rc);

  if (version == 0 && objects.empty()) return {Verdict::Empty, {}};
  if (version > kProfileSchemaVersion)
    return {Verdict::Foreign,
            "has schema version " + std::to_string(version) + ", newer than this game knows"};
  if (version == kProfileSchemaVersion && objects == std::vector<std::string>{"table prefs"} &&
      HasOurColumns(db))
    return {Verdict::Ours, {}};
  std::string found;
  for (const auto& object : objects) found += (found.empty() ? "" : ", ") + object;
  return {Verdict::Foreign, "does not hold this game's preferences (schema version " +
                                std::to_string(version) + (found.empty() ? "" : ", found " + found) + ")"};
}

// SQLite's message when the settings (and, fresh, the schema) could not be put in place.
std::optional<std::string> Configure(sqlite3* db, bool fresh) {
  std::string sql = kProfileConnectionSettings;
  if (fresh) {
    sql += std::string("BEGIN IMMEDIATE; ") + kProfileSchema +
           "; PRAGMA user_version = " + std::to_string(kProfileSchemaVersion) + "; COMMIT;";
  }
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return std::nullopt;
  std::string text = message ? message : "unknown error";
  sqlite3_free(message);
  return text;
}

// For a profile that cannot be written: as SQLite reads it (with the changes a killed run left in its
// WAL) when it can keep its index beside the file, else as the file stands. Null unless it is ours.
SqliteDatabase OpenForReading(const std::string& path) {
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteDatabase db(raw);
    if (rc == SQLITE_OK && Examine(db.get()).verdict == Verdict::Ours) return db;
  }
  return nullptr;
}

// One error line either way: read-only with the stored values, or memory only ("Cannot <failed>").
SqliteDatabase ReadInstead(const std::string& path, const std::string& why, const char* failed = "write") {
  SqliteDatabase db = OpenForReading(path);
  Log().Error(std::string("Cannot ") + (db ? "write" : failed) + " preference file " + path + " (" + why + ")" +
              (db ? kReadOnly : kMemoryOnly));
  return db;
}

}  // namespace

SqliteDatabase OpenProfileDatabase(const std::string& path) {
  if (!CreateFolder(path)) return nullptr;
  SqliteDatabase db;
  std::string unwritable;
  Finding found{Verdict::Foreign, "is damaged (file is not a database)"};
  if (!HeaderIsForeign(path)) {
    db = OpenFile(path, unwritable);
    if (!unwritable.empty()) return ReadInstead(path, unwritable);
    if (!db) return nullptr;
    // Until the file is known to be ours, closing must not fold its WAL into it or delete the WAL.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    found = Examine(db.get());
  }
  switch (found.verdict) {
    case Verdict::Ours:
    case Verdict::Empty:
      sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
      break;
    case Verdict::Unreadable:
      // A full disk leaves no room for SQLite's index beside the file; reading it as it stands may work.
      db.reset();
      return ReadInstead(path, found.problem, "read");
    case Verdict::Foreign: {
      db.reset();
      std::error_code error;
      const std::string movedTo = MoveDamagedFileAside(path, error);
      if (error) {
        Log().Error("Preference file " + path + " " + found.problem + " and could not be moved aside (" +
                    error.message() + ")" + kMemoryOnly);
        return nullptr;
      }
      Log().Error("Preference file " + path + " " + found.problem + "; moved it to " + movedTo +
                  " and started a fresh profile");
      db = OpenFile(path, unwritable);
      if (!db) {
        if (!unwritable.empty())
          Log().Error("Cannot write preference file " + path + " (" + unwritable + ")" + kMemoryOnly);
        return nullptr;
      }
      break;
    }
  }
  if (const auto failure = Configure(db.get(), found.verdict != Verdict::Ours)) {
    db.reset();
    if (found.verdict == Verdict::Ours) return ReadInstead(path, *failure);
    Log().Error("Cannot set up preference file " + path + " (" + *failure + ")" + kMemoryOnly);
    return nullptr;
  }
  return db;
}

}  // namespace engine
