#pragma once
// The race-over panel's account of the race: the player's place among the racers (rivals, or the
// other players online; hidden in a race alone), how long it ran, the finish line's bonus, the drift
// coins paid, the balance they came to, and the best score on this track
// (game/profile/best_scores.hpp), marked when this race set it. The place, the bonus and the balance
// are read late in every frame after the finish, since the finish line pays its bonus after the race
// has finished and online the final scores arrive as the others finish.
#include "game/race/TriggerManagerV2.hpp"
#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class RaceOverSummary : public engine::Component {
 public:
  engine::Handle<engine::Text> place;  // "PLACE 2 OF 4"; hidden while the player races alone
  engine::Handle<engine::Text> raceTime;
  engine::Handle<engine::Text> finishBonus;
  engine::Handle<engine::Text> coinsPaid;
  engine::Handle<engine::Text> balance;
  engine::Handle<engine::Text> bestScore;
  engine::Handle<engine::GameObject> newBestMark;  // shown only when this race set the best

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  void GameplayManager_OnRaceStarted();
  void GameplayManager_OnRaceFinished(KZ_PlayerManager* Player);

  void ShowPlace();

  double startedAt_ = 0;  // game time of the start
  engine::Handle<KZ_PlayerManager> player_;
  int shownPlace_ = -1, shownRacers_ = -1;
  bool finished_ = false;
  engine::Handle<TriggerManagerV2> finishLine_;  // the track's finish, if it has one
};
