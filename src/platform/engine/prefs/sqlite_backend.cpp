/*
 * Loads preferences from the prefs table of an SQLite file and writes changes back through
 * statements prepared once at construction. Open comes first and yields the backend; LoadAll
 * decodes rows, while Upsert, Erase and EraseAll hand their statements to Change. Change,
 * BeginTogether and CommitTogether run statements through Step and share inTransaction_ and
 * groupFailed_, which decide whether a change stands alone, joins a group or is dropped. Their
 * failures feed one counter, raised by Failed and cleared by ReportFailures.
 */
#include "platform/engine/prefs/sqlite_backend.hpp"

#include <bit>
#include <filesystem>
#include <limits>

#include "platform/engine/log.hpp"
#include "platform/engine/prefs/profile_database.hpp"

namespace engine {

namespace {

// These numbers are stored in the kind column, so renumbering them would make existing rows decode
// as the wrong type or not at all.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// A failed prepare leaves the pointer null, so the result is an empty handle that Open and LoadAll
// test for.
SqliteStatement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return SqliteStatement(statement);
}

// SQLite reads a null pointer as NULL, and an empty string_view may carry one.
const char* TextData(std::string_view text) { return text.empty() ? "" : text.data(); }

// The text is fetched before its byte count so that the count belongs to the UTF-8 form; NULL
// becomes an empty string.
std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// False when the row's value is not one this game writes.
bool ReadValue(sqlite3_stmt* row, PreferenceValue& value) {
  // The type is read first, because SQLite leaves it undefined once a column has been converted.
  const int type = sqlite3_column_type(row, 2);
  const sqlite3_int64 number = sqlite3_column_int64(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case kInt:
      if (type != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max())
        return false;
      value = static_cast<int32_t>(number);
      return true;
    case kFloat:
      // Floats are kept as their 32 bits in an unsigned integer: 1.0f is stored as 1065353216 and
      // comes back exactly.
      if (type != SQLITE_INTEGER || number < 0 || number > std::numeric_limits<uint32_t>::max()) return false;
      value = std::bit_cast<float>(static_cast<uint32_t>(number));
      return true;
    case kText:
      if (type != SQLITE_TEXT) return false;
      value = ColumnText(row, 2);
      return true;
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<SqlitePreferenceBackend> SqlitePreferenceBackend::Open(const std::string& path) {
  if (path.empty()) {
    Log().Error("No preference file given; preferences will last only this run");
    return nullptr;
  }
  // Absolute, because this SQLite accepts URIs and would read a relative "file:..." name as one.
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  if (error) {
    Log().Error("Cannot locate preference file " + path + " (" + error.message() +
                "); preferences will last only this run");
    return nullptr;
  }
  SqliteDatabase db = OpenProfileDatabase(absolute);
  if (!db) return nullptr;
  auto backend =
      std::unique_ptr<SqlitePreferenceBackend>(new SqlitePreferenceBackend(absolute, std::move(db)));
  backend->readOnly_ = sqlite3_db_readonly(backend->db_.get(), "main") == 1;
  // A read-only profile may lack working write statements, because the write methods return before
  // using them.
  if (!backend->readOnly_ &&
      (!backend->upsert_ || !backend->erase_ || !backend->eraseAll_ || !backend->begin_ || !backend->commit_)) {
    Log().Error("Cannot use preference file " + absolute + " (" + sqlite3_errmsg(backend->db_.get()) +
                "); preferences will last only this run");
    return nullptr;
  }
  return backend;
}

// Members are initialised in declaration order, so db_ is set before statements are prepared on
// it, and they are finalized before it closes.
SqlitePreferenceBackend::SqlitePreferenceBackend(std::string path, SqliteDatabase db)
    : path_(std::move(path)),
      db_(std::move(db)),
      upsert_(Prepare(db_.get(), kProfileUpsert)),
      erase_(Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1")),
      eraseAll_(Prepare(db_.get(), "DELETE FROM prefs")),
      begin_(Prepare(db_.get(), "BEGIN IMMEDIATE")),
      commit_(Prepare(db_.get(), "COMMIT")) {}

SqlitePreferenceBackend::~SqlitePreferenceBackend() { ReportFailures(); }

void SqlitePreferenceBackend::Failed(const std::string& what, const std::string& why) {
  // The count includes the logged failure, so five in a row give one line here and ReportFailures
  // later speaks of 4 more.
  if (failedWrites_++ == 0) Log().Error(what + " (" + why + ")");
  lastFailure_ = why;
}

void SqlitePreferenceBackend::ReportFailures() {
  if (failedWrites_ > 1)
    Log().Error(std::to_string(failedWrites_ - 1) + " more preference writes to " + path_ + " failed (last: " +
                lastFailure_ + ")");
  failedWrites_ = 0;
}

std::vector<std::pair<std::string, PreferenceValue>> SqlitePreferenceBackend::LoadAll() {
  std::vector<std::pair<std::string, PreferenceValue>> values;
  const SqliteStatement select = Prepare(db_.get(), "SELECT key, kind, value FROM prefs");
  // Starts as an error when the prepare failed, so the check after the loop logs it; a full read
  // ends on SQLITE_DONE.
  int rc = select ? SQLITE_ROW : SQLITE_ERROR;
  while (select && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    // A row this game cannot read stays in the file untouched until the key is written again.
    if (PreferenceValue value; ReadValue(select.get(), value))
      values.emplace_back(std::move(key), std::move(value));
    else
      Log().Error("Preference " + key + " in " + path_ + " has an unreadable value; using the default");
  }
  if (rc != SQLITE_DONE)
    Log().Error("Cannot read preferences from " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                "); using defaults for the rest");
  return values;
}

void SqlitePreferenceBackend::Upsert(std::string_view key, const PreferenceValue& value) {
  if (readOnly_) return;
  sqlite3_stmt* statement = upsert_.get();
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so key and value must outlive the
  // step, which Change makes before this returns.
  sqlite3_bind_text(statement, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(statement, 2, kInt);
    sqlite3_bind_int(statement, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(statement, 2, kFloat);
    // Bound as 64 bits since the pattern can exceed a signed int: -1.0f gives 3212836864.
    sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(*real));
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_int(statement, 2, kText);
    sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  Change(statement, "Could not save preference '" + std::string(key) + "' to " + path_);
}

void SqlitePreferenceBackend::Erase(std::string_view key) {
  if (readOnly_) return;
  sqlite3_bind_text(erase_.get(), 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
  Change(erase_.get(), "Could not delete preference '" + std::string(key) + "' from " + path_);
}

void SqlitePreferenceBackend::EraseAll() {
  if (readOnly_) return;
  Change(eraseAll_.get(), "Could not delete the preferences in " + path_);
}

void SqlitePreferenceBackend::Change(sqlite3_stmt* statement, const std::string& what) {
  if (inTransaction_ && groupFailed_) {
    // SQLite may have ended the group's transaction at the failure; a change stepped now would be
    // committed on its own, half a purchase.
    return;
  }
  if (auto failure = Step(statement)) {
    Failed(what, *failure);
    groupFailed_ = inTransaction_;
  } else if (!inTransaction_) {
    // A success inside a group is not yet committed, so there the failure count waits for
    // CommitTogether.
    ReportFailures();
  }
}

bool SqlitePreferenceBackend::BeginTogether() {
  if (readOnly_) return true;
  // BEGIN IMMEDIATE takes the write lock here, so a file locked elsewhere fails the group before
  // any change is made.
  if (const auto failure = Step(begin_.get())) {
    Failed("Could not save a group of preferences to " + path_, *failure);
    return false;
  }
  inTransaction_ = true;
  groupFailed_ = false;
  return true;
}

bool SqlitePreferenceBackend::CommitTogether() {
  if (!inTransaction_) return true;  // read-only: the group lasts this run, as every change does
  inTransaction_ = false;
  if (groupFailed_) {
    RollBack();
    return false;
  }
  // A commit that fails on a lock leaves the transaction open, and the next BEGIN would fail
  // inside it, hence the rollback.
  if (const auto failure = Step(commit_.get())) {
    Failed("Could not save a group of preferences to " + path_, *failure);
    RollBack();
    return false;
  }
  ReportFailures();
  return true;
}

void SqlitePreferenceBackend::RollBack() {
  // Autocommit is on again when SQLite has already rolled back by itself, and a ROLLBACK then
  // would be an error.
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<std::string> SqlitePreferenceBackend::Step(sqlite3_stmt* statement) {
  std::optional<std::string> failure;
  // The message is copied at once, as later calls on the connection may overwrite it; the reset
  // lets the statement be bound again.
  if (sqlite3_step(statement) != SQLITE_DONE) failure = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  return failure;
}

}  // namespace engine
