#pragma once
// Every preference key that more than one file reads or writes, spelled once. Keys are exact,
// case-sensitive strings: a typo here is a compile error at every user instead of a silent default.
// Keys built per car or per item (car name + "Owned", "OwnedColor" + n, the per-car modification
// keys) keep their builders beside the one file that owns them; their fixed parts live here.
#include <string_view>

namespace keys {

// Balances (the profile store).
inline constexpr std::string_view kCurrency = "Currency";
inline constexpr std::string_view kDiamond = "Diamond";

// What the menu chose and the race reads.
inline constexpr std::string_view kSelectedPlayerCarIndex = "SelectedPlayerCarIndex";
inline constexpr std::string_view kSelectedLevelIndex = "SelectedLevelIndex";
// Stored bool: online (true, the default) or offline.
inline constexpr std::string_view kMultiplayer = "Multiplayer";

// What is bought once for every car: these prefixes take the item's number ("OwnedColor3").
inline constexpr std::string_view kOwnedColor = "OwnedColor";
inline constexpr std::string_view kOwnedWheel = "OwnedWheel";
inline constexpr std::string_view kOwnedDecal = "Decal_";
// A car is owned under its template's name + this ("CoupeOwned").
inline constexpr std::string_view kOwnedSuffix = "Owned";

// The map unlocks: the owned maps' names joined with ",", and the map controller's own balance.
inline constexpr std::string_view kOwnedMaps = "ownedMaps";
inline constexpr std::string_view kMoney = "money";

// Options read outside the options panel.
inline constexpr std::string_view kMasterVolume = "MasterVolume";

}  // namespace keys
