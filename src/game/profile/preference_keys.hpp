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
// How many rivals an offline race has (the track panel writes it, the race reads it).
inline constexpr std::string_view kRivals = "Rivals";

// What is bought once for every car: these prefixes take the item's number ("OwnedColor3").
inline constexpr std::string_view kOwnedColor = "OwnedColor";
inline constexpr std::string_view kOwnedWheel = "OwnedWheel";
inline constexpr std::string_view kOwnedDecal = "Decal_";
// A car is owned under its template's name + this ("CoupeOwned").
inline constexpr std::string_view kOwnedSuffix = "Owned";

// The map unlocks: the owned maps' names joined with ",", and the map controller's own balance.
inline constexpr std::string_view kOwnedMaps = "ownedMaps";
inline constexpr std::string_view kMoney = "money";

// The best race total on a track, in whole points: this prefix and the track scene's name
// ("BestScore_Harbour").
inline constexpr std::string_view kBestScorePrefix = "BestScore_";

// The online lobby: the nickname last logged in with, and the relay address last typed ("HOST:PORT").
inline constexpr std::string_view kNickname = "Nickname";
inline constexpr std::string_view kRelayAddress = "RelayAddress";

// The options (the panel writes them; the applier and the race read them).
inline constexpr std::string_view kMasterVolume = "MasterVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kDrawDistance = "DrawDistance";
inline constexpr std::string_view kControllerType = "ControllerType";
// The engine's quality level index, so that the choice outlives the run.
inline constexpr std::string_view kQualityLevel = "QualityLevel";
// Stored bools: the effect switches.
inline constexpr std::string_view kAntiAliasing = "AntiAliasing";
inline constexpr std::string_view kShadows = "Shadows";
inline constexpr std::string_view kLensFlare = "LensFlare";
inline constexpr std::string_view kBloom = "Bloom";
inline constexpr std::string_view kMotionBlur = "MotionBlur";
inline constexpr std::string_view kAO = "AO";
inline constexpr std::string_view kRTReflections = "RTReflections";
inline constexpr std::string_view kSSR = "SSR";

}  // namespace keys
