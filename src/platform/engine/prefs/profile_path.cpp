/*
 * Picks the profile's location by trying its sources in a fixed order and returning at the first
 * usable one; it only builds a string and never touches the disk.
 */
#include "platform/engine/prefs/profile_path.hpp"

#include <cstdlib>

#include "platform/engine/log.hpp"

namespace engine {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string ResolveProfilePath(std::optional<std::string> flagPath) {
  if (flagPath && !flagPath->empty()) return *flagPath;
  if (flagPath) Log().Error("The profile path given on the command line is empty; using the usual one");
  if (std::string path = Environment("SIDEWAYS_PROFILE"); !path.empty()) return path;
  // A relative value such as "data" fails the starts_with test and falls through to HOME.
  if (std::string data = Environment("XDG_DATA_HOME"); data.starts_with('/'))
    return data + "/sideways/profile.db";
  if (std::string home = Environment("HOME"); !home.empty())
    return home + "/.local/share/sideways/profile.db";
  Log().Error("No place for the profile: SIDEWAYS_PROFILE, XDG_DATA_HOME and HOME are all unset");
  return {};
}

}  // namespace engine
