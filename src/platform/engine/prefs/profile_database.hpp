#pragma once
// The SQLite file behind one profile: its schema, its connection settings, and opening it safely.
#include <string>

#include "platform/engine/prefs/sqlite_handles.hpp"

namespace engine {

// Bumped whenever the table below changes; a file with a newer version is never written to.
inline constexpr int kProfileSchemaVersion = 1;

// kind: 0 int32 (value INTEGER), 1 float32 (value INTEGER holding the IEEE bits, since SQLite turns a
// REAL NaN into NULL and may drop the sign of -0), 2 text (value TEXT).
inline constexpr const char* kProfileSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)"
    " WITHOUT ROWID";

// Writes one value; ?1 key, ?2 kind, ?3 value. Autocommit, so it is committed when the step returns.
inline constexpr const char* kProfileUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// WAL with synchronous=NORMAL: a commit is in the WAL, handed to the OS, before the write returns, so a
// crashed or killed game loses nothing it committed and the file stays whole. Only a power cut or OS crash
// can drop the last few commits (never corrupt the file). FULL would add an fsync to every changed
// preference, milliseconds per slider step on a real disk, for protection settings do not need.
inline constexpr const char* kProfileConnectionSettings =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";

// How long a write waits for the file while another program holds it: a commit of another copy of the
// game takes microseconds, but a backup or sync tool reading the file may hold it for a second or so,
// and a purchase given up then is one the player has to make again. Only a store shared with another
// program ever waits.
inline constexpr int kProfileBusyTimeoutMs = 2000;

// Opens (creating its folder and the file if needed) the profile at path, which must be absolute so a
// name like "file:..." is never read as a URI. A file that is not a database, is corrupt, or holds a
// schema this game does not know is moved aside (see MoveDamagedFileAside) and a fresh profile starts in
// its place. A profile of this game that cannot be written (write-protected, a full disk) is opened
// read-only, so that its values are still read. Returns null, with the reason logged, when no usable
// file can be had.
SqliteDatabase OpenProfileDatabase(const std::string& path);

}  // namespace engine
