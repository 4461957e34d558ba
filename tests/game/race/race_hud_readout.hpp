#pragma once
// What a player's race HUD shows of an online race, as one line each for race_client_helper to print
// and the three-process test to read:
//
//   hud live rows=3 shown=Host:120,Second:80,Third:0 ranked=Host,Second,Third green=Host red= listed=on
//   hud final rows=3 shown=Host:300,Second:200,Third:100
//
// `shown` lists the rows top to bottom as their labels read (nickname:points); `ranked` the gameplay
// manager's ranking by nickname ("?" for a player whose car has gone); `green` and `red` the rows
// painted so; `listed` whether the live list is on screen at all.
#include <cstddef>
#include <string>

namespace race_test {

std::string LiveRowsLine();
std::string FinalRowsLine();
// The final list holds `players` rows and every one has shown its player's nickname.
bool FinalRowsFilled(size_t players);
// Fewer than `players` of the gameplay manager's registered cars are still there: someone's has gone.
bool PlayerGone(size_t players);

}  // namespace race_test
