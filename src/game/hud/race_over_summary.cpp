/*
 * Turns the race's start and finish events into the figures of the race-over panel. The start
 * handler notes the time; the finish handler writes the figures that are settled by then, offers
 * the score as a new best and sets finished_. From then on OnLateFrame refreshes the figures that
 * can still change.
 */
#include "game/hud/race_over_summary.hpp"

#include <algorithm>
#include <cmath>

#include "game/hud/hud_texts.hpp"
#include "game/hud/label_text.hpp"
#include "game/hud/network_player_row.hpp"
#include "game/hud/number_text.hpp"
#include "game/hud/race_timer_text.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/best_scores.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/race/TriggerManagerV2.hpp"

void RaceOverSummary::OnCreated() {
  if (engine::GameObject* mark = newBestMark.get()) mark->SetActive(false);
  if (engine::Text* label = place.get()) label->gameObject().SetActive(false);
}

void RaceOverSummary::OnEnabled() {
  // The component has to be enabled before the race starts, or startedAt_ misses the start and the
  // elapsed time comes out wrong.
  KZ_GameplayManager::OnRaceStarted.Subscribe(this, &RaceOverSummary::GameplayManager_OnRaceStarted);
  KZ_GameplayManager::OnRaceFinished.Subscribe(this, &RaceOverSummary::GameplayManager_OnRaceFinished);
}

void RaceOverSummary::OnDisabled() {
  KZ_GameplayManager::OnRaceStarted.Unsubscribe(this, &RaceOverSummary::GameplayManager_OnRaceStarted);
  KZ_GameplayManager::OnRaceFinished.Unsubscribe(this, &RaceOverSummary::GameplayManager_OnRaceFinished);
}

void RaceOverSummary::GameplayManager_OnRaceStarted() { startedAt_ = engine().time().time(); }

void RaceOverSummary::GameplayManager_OnRaceFinished(KZ_PlayerManager* Player) {
  finished_ = true;
  player_ = Player;
  finishLine_ = engine().FindFirst<TriggerManagerV2>();
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  // A timed race may end a frame past 0; the time raced is its length then.
  const double raced = manager && manager->gameType == GameType::CountDown
                           ? manager->targetTime - std::max(manager->currentTimer, 0.0f)
                           : engine().time().time() - startedAt_;
  // In a CountDown race with a targetTime of 120, a currentTimer of 30 gives 90 seconds and shows
  // "01:30:00"; one of -0.02 gives the full 120.
  ShowText(raceTime.get(), FormatRaceTimer(static_cast<float>(raced)));
  ShowText(coinsPaid.get(), FormatCoins(manager ? manager->coinsPaid() : 0));

  // The best is kept in whole points, as the panel shows them.
  const auto points = static_cast<int32_t>(std::lround(Player ? Player->SubTotalPoints() : 0.0f));
  engine::Preferences& prefs = engine().preferences();
  const std::string& track = gameObject().scene().name();
  // The offer goes before the read below, so that the label can show a best this race has just
  // set.
  const bool newBest = best_scores::Offer(prefs, track, points);
  ShowText(bestScore.get(), FormatF0(best_scores::Best(prefs, track).value_or(0)));
  if (engine::GameObject* mark = newBestMark.get()) mark->SetActive(newBest);
}

void RaceOverSummary::OnLateFrame() {
  if (!finished_) return;
  const TriggerManagerV2* finish = finishLine_.get();
  ShowText(finishBonus.get(), FormatCoins(finish ? finish->rewardPaid() : 0));
  ShowText(balance.get(), FormatCoins(KZ_API::GetCurrency()));
  ShowPlace();
}

void RaceOverSummary::ShowPlace() {
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  const KZ_PlayerManager* shown = player_.get();
  const int racers = manager ? static_cast<int>(manager->allNetworkPlayersInOrder.size()) : 0;
  // A rank of -1 hides the label: no player, no more than one racer, or a player who is not
  // ranked.
  const int rank = shown && racers > 1 ? RankIndex(*shown) : -1;
  // Both remembered values start at -1 and racers is never below 0, so the first call gets past
  // this check.
  if (rank == shownPlace_ && racers == shownRacers_) return;
  shownPlace_ = rank;
  shownRacers_ = racers;
  engine::Text* label = place.get();
  if (!label) return;
  label->gameObject().SetActive(rank != -1);
  if (rank != -1) localization::Show(label, {texts::kPlace, {std::to_string(rank + 1), std::to_string(racers)}});
}
