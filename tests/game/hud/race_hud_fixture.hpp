#pragma once
// The test track with the race HUD on it, offline, and ways to reach the HUD's parts by the paths
// a script would use ("Game Over Panel/Coins Slide/Coins Value").
#include <string>

#include "content/race_hud.hpp"
#include "content/test_track.hpp"
#include "game/hud/KZ_UICanvasManager.hpp"
#include "game/race/race_fixture.hpp"
#include "platform/engine/engine.hpp"

namespace hud_test {

// Registers the track built with `options` and the HUD at a spare build index and asks for it; it
// loads at the end of the next frame.
void RequestTrackWithHud(engine::Engine& e, const content::TestTrackOptions& options);

// The HUD's object at `path` below its safe area (the safe area itself for ""), hidden ones included. Missing
// parts fail the test and throw, so a wrong path never reads as an empty label.
engine::GameObject& HudObject(const std::string& path);
const std::string& Shown(const std::string& labelPath);
bool IsShown(const std::string& path);

class OfflineHudRace : public race_test::OfflineRace {
 protected:
  // Loads the track with the HUD; the race starts at the next frame.
  KZ_UICanvasManager& LoadWithHud(const content::TestTrackOptions& options = {});

  KZ_UICanvasManager* hud = nullptr;
};

}  // namespace hud_test
