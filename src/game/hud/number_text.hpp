#pragma once
// Numbers as the game's labels show and read them.
#include <optional>
#include <string>
#include <string_view>

// The "F0" format: no decimals, rounded to the nearest whole number with halves away from zero
// (2.5 shows "3", -2.5 shows "-3"), no group separators. A value that rounds to zero shows "0",
// never "-0".
std::string FormatF0(double value);
// Coins as the race's panels show them: "F0" and " $" ("58 $").
inline std::string FormatCoins(double value) { return FormatF0(value) + " $"; }

// The number in a label's text: optional white space around it, one optional sign before or after
// the digits, ',' group separators within the whole part, an optional '.' with decimals. Anything
// else (a unit, a currency sign, an exponent, a value beyond a float's range) is not a plain number.
std::optional<float> ParsePlainNumber(std::string_view text);
