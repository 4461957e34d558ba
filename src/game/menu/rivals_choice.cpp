/*
 * Reads the stored rival count afresh for each step, so the label is only ever written.
 */
#include "game/menu/rivals_choice.hpp"

#include <algorithm>
#include <string>

#include "game/hud/label_text.hpp"
#include "game/options/stored_options.hpp"
#include "game/profile/preference_keys.hpp"

void RivalsChoice::OnEnabled() { ShowText(count.get(), std::to_string(options::StoredRivals(engine().preferences()))); }

void RivalsChoice::Step(int by) {
  engine::Preferences& prefs = engine().preferences();
  // At the top, 7 + 1 = 8 is held at 7; at 0 a step of -1 stays 0.
  const int rivals = std::clamp(options::StoredRivals(prefs) + by, 0, options::kMaxRivals);
  prefs.SetInt(keys::kRivals, rivals);
  ShowText(count.get(), std::to_string(rivals));
}
