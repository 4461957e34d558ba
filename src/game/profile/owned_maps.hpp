#pragma once
// The owned maps, stored under "ownedMaps" as their names joined with "," in the order bought.
// Shared by the two map controllers (AddCoins with the coin balance, MapController with "money").
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"

class Map;

// Split at every ","; an empty piece is a name too (",A" holds "" and "A").
std::vector<std::string> mapsStringToList(std::string_view stored);
// The names in order with a "," between neighbours.
std::string mapsListToString(const std::vector<std::string>& names);

// The stored list, or an empty one while "ownedMaps" is absent.
std::vector<std::string> LoadOwnedMaps();
// Hides every lock in `mapLockButtons` whose map is in `owned` (exact, case-sensitive names).
void HideOwnedMapLocks(const std::vector<engine::Handle<engine::GameObject>>& mapLockButtons,
                       const std::vector<std::string>& owned);
// The map of a lock object, or nullptr with an error naming the object.
Map* MapOfLock(engine::GameObject* lock, std::string_view who);
// Records a bought map: hides its lock, appends its name to `owned` and stores the whole list.
void RecordOwnedMap(engine::GameObject& lock, const Map& map, std::vector<std::string>& owned);
