#pragma once
// The string-table keys of every word the race's interface writes at run time, each named once;
// the words themselves are in assets/Localization/. Numbers are formatted where they are shown.
#include <string>
#include <string_view>

namespace texts {

// The start countdown's last beat.
inline constexpr std::string_view kGo = "hud.go";
// Beside the timer in a race without one.
inline constexpr std::string_view kFreeRide = "hud.freeRide";
// The combo bar's caption: the multiplier its fill leads to ("NEXT {0} X"), or the top one reached.
inline constexpr std::string_view kNextMultiplier = "hud.nextMultiplier";
inline constexpr std::string_view kTopMultiplier = "hud.topMultiplier";
// A number with its unit: the multiplier ("2 X") and the drift distance ("120 M").
inline constexpr std::string_view kMultiplier = "hud.multiplier";
inline constexpr std::string_view kMetres = "hud.metres";
// The names of an offline race's racers: the player ("YOU") and each rival ("RIVAL {0}", its number).
inline constexpr std::string_view kYou = "hud.you";
inline constexpr std::string_view kRival = "hud.rival";
// The race-over panel: where the player finished among the racers ("PLACE {0} OF {1}").
inline constexpr std::string_view kPlace = "hud.place";
inline constexpr std::string_view kBack = "menu.back";
inline constexpr std::string_view kCancel = "lobby.cancel";
// The speedometer's gear: "GEAR {0}" forward, its own words in reverse.
inline constexpr std::string_view kGear = "hud.gear";
inline constexpr std::string_view kReverseGear = "hud.reverseGear";
// Going online from the command line: while connecting ("CONNECTING TO {0}"), and when it cannot:
// a room not joined or not opened (the room, the relay's code and detail), a relay not reached
// (its address, the cause), a race lost (the network's reason).
inline constexpr std::string_view kConnecting = "hud.connecting";
inline constexpr std::string_view kCannotJoinRoom = "hud.cannotJoinRoom";
inline constexpr std::string_view kCannotOpenRoom = "hud.cannotOpenRoom";
inline constexpr std::string_view kCannotReachRelay = "hud.cannotReachRelay";
inline constexpr std::string_view kRaceLost = "hud.raceLost";
// The message line while an online race has lost the relay: trying again, back, or lost for good
// ("Connection lost: {0}", with the network's reason).
inline constexpr std::string_view kReconnecting = "hud.reconnecting";
inline constexpr std::string_view kReconnected = "hud.reconnected";
inline constexpr std::string_view kConnectionLost = "hud.connectionLost";
// The message line when the relay would not take this race's car announcement or its final score
// (with the relay's reason): the others do not rank this player.
inline constexpr std::string_view kSpawnRefused = "hud.spawnRefused";
inline constexpr std::string_view kFinishRefused = "hud.finishRefused";

// A coin amount gained, as the finish line's reward message shows it: "+500".
inline std::string Gain(int amount) { return (amount < 0 ? "" : "+") + std::to_string(amount); }

}  // namespace texts
