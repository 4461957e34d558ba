#pragma once
// The race HUD on a track scene's canvas. Hidden until the race starts; then, late in every frame,
// it shows the local car's slide (points, multiplier, banked coins, combo bar), the diamonds and the
// timer, and online one live row per player. A banked slide pops up the race total. At the finish
// it swaps to the game-over panel with the totals, starts the panel's slide-ins and counters, and
// lists every player's final row, the live rows giving way to it. The options panel is shown while
// the race is paused.
//
// Online it also floats a name tag over every other player's car.
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

class KZ_PlayerManager;
class KZ_PlayerNameTag;
class KZ_Settings;
class KZ_UI_NetworkPlayerEndScore;
class KZ_UI_NetworkPlayerScore;

class KZ_UICanvasManager : public engine::Component, public engine::SceneSingleton<KZ_UICanvasManager> {
 public:
  engine::Handle<engine::GameObject> gamePlayPanel;
  engine::Handle<engine::GameObject> gameOverPanel;
  engine::Handle<engine::GameObject> optionsPanel;
  engine::Handle<engine::GameObject> currentPointsPanel;
  engine::Handle<engine::GameObject> totalPointsPanel;  // the total's pop-up; plays its animator
  engine::Handle<engine::GameObject> multiplayerPanel;
  engine::Handle<engine::Text> currentPoints;
  engine::Handle<engine::Text> currentCoins;
  engine::Handle<engine::Text> currentMP;
  engine::Handle<engine::Text> totalDiamonds;
  std::vector<engine::Handle<engine::Text>> totalPointsText;
  std::vector<engine::Handle<engine::Text>> totalAwardText;
  std::vector<engine::Handle<engine::Text>> totalDriftDistanceText;
  engine::Handle<engine::Slider> comboSlider;  // 0..1
  // How far the slide's points are from the last multiplier step to the next, and which it gives.
  engine::Handle<engine::Slider> multiplierSlider;  // optional
  engine::Handle<engine::Text> nextMultiplier;      // optional
  // What is left in the nitro bottle, shown while the car has nitro.
  engine::Handle<engine::GameObject> nitroPanel;  // optional
  engine::Handle<engine::Slider> nitroGauge;      // optional, 0..1
  engine::Handle<engine::Text> countDown;  // empty in a free ride
  // Shown beside the timer in a free ride, which has no time to count.
  engine::Handle<engine::GameObject> freeRideCaption;  // optional
  std::shared_ptr<const engine::Template> networkPlayerScorePrefab;
  engine::Handle<engine::GameObject> networkPlayerScoreContent;
  std::shared_ptr<const engine::Template> networkPlayerEndScorePrefab;
  engine::Handle<engine::GameObject> networkPlayerEndScoreContent;
  std::shared_ptr<const engine::Template> playerNameTagPrefab;  // optional
  engine::Handle<engine::GameObject> playerNameTagContent;  // a layer covering the screen

  // For the HUD's buttons.
  void Restart();
  void Quit();

  // The local car's scorer, once spawned.
  KZ_PlayerManager* player() const { return player_.get(); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void GameplayManager_OnPlayerSpawned(KZ_PlayerManager* Player);
  void GameplayManager_OnRaceStarted();
  void GameplayManager_OnRaceFinished(KZ_PlayerManager* Player);
  void GameplayManager_OnRacePaused(bool state);
  void PlayerManager_OnScoreAchieved(KZ_PlayerManager* Player);
  void CheckNetworkPlayers();
  void ListNetworkPlayersEndRace();
  float DriftTime() const;

  engine::Handle<engine::Canvas> canvas_;
  engine::Handle<KZ_PlayerManager> player_;
  std::shared_ptr<const KZ_Settings> settings_;
  std::vector<engine::Handle<KZ_UI_NetworkPlayerScore>> allNetworkPlayerScores_;
  std::vector<engine::Handle<KZ_UI_NetworkPlayerEndScore>> allNetworkPlayerEndScores_;
  std::vector<engine::Handle<KZ_PlayerNameTag>> allPlayerNameTags_;
  bool finished_ = false;  // the race is over: the final rows are shown
};
