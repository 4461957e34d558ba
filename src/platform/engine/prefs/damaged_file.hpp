#pragma once
// Moves a preference file the game cannot use out of the way, keeping every byte of it.
#include <string>
#include <system_error>

namespace engine {

// Renames path to "<path>.damaged-<UTC time>" (with "-2", "-3"... if that name is taken), together with
// its -wal, -shm and -journal companions, which SQLite would otherwise replay into a fresh file at path.
// Returns the new name, or an empty string with error set when the file could not be moved.
std::string MoveDamagedFileAside(const std::string& path, std::error_code& error);

}  // namespace engine
