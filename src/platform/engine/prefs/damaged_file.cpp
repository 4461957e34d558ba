/*
 * Finds a name that is free for the file and its companions alike, then renames the file first and
 * the companions after it. The first rename that fails ends the work with error set.
 */
#include "platform/engine/prefs/damaged_file.hpp"

#include <ctime>
#include <filesystem>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Taken(const std::string& path) {
  // The link itself is examined, not its target, so a dangling link also counts as taken.
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// A name no file holds yet, for the file and each companion, so no earlier damaged copy is overwritten.
std::string FreeName(const std::string& base) {
  static constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};
  const auto free = [](const std::string& name) {
    for (const char* companion : kCompanions)
      if (Taken(name + companion)) return false;
    return true;
  };
  std::string name = base;
  // If base is taken, base-2 is tried, then base-3; a leftover "-wal" alone rules a name out.
  for (int n = 2; !free(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::string MoveDamagedFileAside(const std::string& path, std::error_code& error) {
  const std::string target = FreeName(path + ".damaged-" + UtcTimestamp());
  fs::rename(path, target, error);
  if (error) return {};
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    // A missing companion is normal, but renaming it would set error.
    if (!Taken(path + companion)) continue;
    fs::rename(path + companion, target + companion, error);
    if (error) return {};
  }
  return target;
}

}  // namespace engine
