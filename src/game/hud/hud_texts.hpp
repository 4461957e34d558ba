#pragma once
// Every word the race's interface shows, spelled once, so the localization can take each from here.
// Numbers are formatted where they are shown; these are the words around them.
#include <string>
#include <string_view>

namespace texts {

// The start countdown's last beat.
inline constexpr std::string_view kGo = "GO";
// Where the timer stands in a race without one.
inline constexpr std::string_view kFreeRide = "FREE RIDE";
// The combo bar's caption: the multiplier its fill leads to ("NEXT 3 X"), or the top one reached.
inline constexpr std::string_view kNextMultiplier = "NEXT";
inline constexpr std::string_view kTopMultiplier = "TOP MULTIPLIER";
inline constexpr std::string_view kBack = "BACK";
// Going online from the command line: while connecting, and when it cannot.
inline constexpr std::string_view kConnecting = "CONNECTING TO";
inline constexpr std::string_view kCannotGoOnline = "CANNOT RACE ONLINE";

// A coin amount gained, as the finish line's reward message shows it: "+500".
inline std::string Gain(int amount) { return (amount < 0 ? "" : "+") + std::to_string(amount); }

}  // namespace texts
