#pragma once
// The best race total on each track, in whole points as the race-over panel shows them, stored
// under "BestScore_" + the track scene's name. The race-over summary offers the local player's
// total when any race ends, offline or online; the menu's track cards show it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"

namespace best_scores {

std::string Key(std::string_view trackSceneName);
// The track's best, or none before its first scoring race. A damaged value (below 0) reads as none,
// with one warning per key and run; it stays stored until a race beats it.
std::optional<int32_t> Best(const engine::Preferences& prefs, std::string_view trackSceneName);
// Stores `points` when they score and beat the best (or there is none yet); true when they did.
bool Offer(engine::Preferences& prefs, std::string_view trackSceneName, int32_t points);

}  // namespace best_scores
