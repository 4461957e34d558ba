/*
 * Keeps one best total per track in the preferences. Offer reads the old value through Best, so a
 * damaged entry counts as no score and any positive total replaces it.
 */
#include "game/profile/best_scores.hpp"

#include "game/profile/preference_keys.hpp"
#include "game/profile/stored_value_warning.hpp"

namespace best_scores {

std::string Key(std::string_view trackSceneName) {
  return std::string(keys::kBestScorePrefix) + std::string(trackSceneName);
}

std::optional<int32_t> Best(const engine::Preferences& prefs, std::string_view trackSceneName) {
  const std::string key = Key(trackSceneName);
  if (!prefs.HasKey(key)) return std::nullopt;
  const int32_t stored = prefs.GetInt(key, 0);
  if (stored >= 0) return stored;
  WarnStoredValueOnce("Best score", key, std::to_string(stored), "none");
  return std::nullopt;
}

bool Offer(engine::Preferences& prefs, std::string_view trackSceneName, int32_t points) {
  const std::optional<int32_t> best = Best(prefs, trackSceneName);
  // A tie is no new best: with 500 stored, 500 is turned down and 501 is written.
  if (points <= 0 || (best && points <= *best)) return false;
  prefs.SetInt(Key(trackSceneName), points);
  return true;
}

}  // namespace best_scores
