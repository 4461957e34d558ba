/*
 * Converts the owned-map list between its stored string and a vector, and applies it to the lock
 * objects. A shop loads the list, hides the matching locks, finds the map of a pressed lock and
 * records a purchase. The caller's vector is the working copy, which RecordOwnedMap extends and
 * writes out.
 */
#include "game/profile/owned_maps.hpp"

#include <algorithm>

#include "game/profile/Map.hpp"
#include "game/profile/preference_keys.hpp"

std::vector<std::string> mapsStringToList(std::string_view stored) {
  std::vector<std::string> names;
  for (size_t start = 0;;) {
    const size_t comma = stored.find(',', start);
    // A length of npos takes the rest of the string: "A,B" gives "A" from start 0, then "B" from
    // start 2.
    names.emplace_back(stored.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return names;
    start = comma + 1;
  }
}

std::string mapsListToString(const std::vector<std::string>& names) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) joined += (i ? "," : "") + names[i];
  return joined;
}

std::vector<std::string> LoadOwnedMaps() {
  const engine::Preferences& prefs = engine::Prefs();
  // An absent key must give no names, whereas splitting an empty string gives one empty name.
  if (!prefs.HasKey(keys::kOwnedMaps)) return {};
  return mapsStringToList(prefs.GetString(keys::kOwnedMaps));
}

void HideOwnedMapLocks(const std::vector<engine::Handle<engine::GameObject>>& mapLockButtons,
                       const std::vector<std::string>& owned) {
  for (const auto& handle : mapLockButtons) {
    engine::GameObject* lock = handle.get();
    // Null handles and objects without a Map are skipped silently.
    const Map* map = lock ? lock->GetComponent<Map>() : nullptr;
    if (map && std::find(owned.begin(), owned.end(), map->mapName) != owned.end()) lock->SetActive(false);
  }
}

Map* MapOfLock(engine::GameObject* lock, std::string_view who) {
  Map* map = lock ? lock->GetComponent<Map>() : nullptr;
  if (!map)
    engine::Log().Error(std::string(who) + ": the lock '" + (lock ? lock->name() : std::string("(none)")) +
                        "' carries no Map; nothing is bought");
  return map;
}

void RecordOwnedMap(engine::GameObject& lock, const Map& map, std::vector<std::string>& owned) {
  lock.SetActive(false);
  owned.push_back(map.mapName);
  // This replaces the stored string, so `owned` must already hold the earlier purchases or they
  // are lost.
  engine::Prefs().SetString(keys::kOwnedMaps, mapsListToString(owned));
}
