#pragma once
// The race timer as the HUD shows it.
#include <string>

// Minutes, seconds and hundredths of `seconds`, each cut towards zero and at least two digits:
// 99.5 shows "01:39:50", 59.999 "00:59:99". -1 (a free ride) shows the empty text. Any other value
// below zero, or one that is not a number, shows "00:00:00": the frame that finishes a race can take
// the timer a little past 0, and a countdown never shows less than nothing.
std::string FormatRaceTimer(float seconds);
