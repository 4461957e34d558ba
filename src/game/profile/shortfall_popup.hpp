#pragma once
// The shops' answer to a purchase the player cannot afford: the scene's not-enough-money popup,
// its description "-  " (a dash and two spaces), the whole amount missing, then one space.
#include <cstdint>
#include <string>

std::string ShortfallDescription(int32_t shortfall);
// Shows the popup through the scene's KZ_InfoDisplayer; without one, logs what it would have said.
void ShowShortfall(int32_t shortfall);
