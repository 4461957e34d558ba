/*
 * Passes a fixed amount from each button to KZ_API::AddCurrency, which stores the new balance.
 */
#include "game/profile/AddCoinsWithButton.hpp"

#include "game/profile/KZ_API.hpp"

void AddCoinsWithButton::AddMoneyy5000() { KZ_API::AddCurrency(5000); }
void AddCoinsWithButton::AddMoneyy2500() { KZ_API::AddCurrency(2500); }
void AddCoinsWithButton::AddMoneyy3000() { KZ_API::AddCurrency(3000); }
