#pragma once
// The race-over panel's account of the race: how long it ran, the finish line's bonus, the drift
// coins paid, the balance they came to, and the best score on this track, stored per track under
// "BestScore_" + the track scene's name and marked when this race set it. The bonus and the
// balance are read late in every frame after the finish, since the finish line pays its bonus
// after the race has finished.
#include <string>

#include "game/race/TriggerManagerV2.hpp"
#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class RaceOverSummary : public engine::Component {
 public:
  engine::Handle<engine::Text> raceTime;
  engine::Handle<engine::Text> finishBonus;
  engine::Handle<engine::Text> coinsPaid;
  engine::Handle<engine::Text> balance;
  engine::Handle<engine::Text> bestScore;
  engine::Handle<engine::GameObject> newBestMark;  // shown only when this race set the best

  // The key of a track's best score.
  static std::string BestScoreKey(const std::string& trackSceneName);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  void GameplayManager_OnRaceStarted();
  void GameplayManager_OnRaceFinished(KZ_PlayerManager* Player);

  double startedAt_ = 0;  // game time of the start
  bool finished_ = false;
  engine::Handle<TriggerManagerV2> finishLine_;  // the track's finish, if it has one
};
