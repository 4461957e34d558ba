/*
 * Once started, asks the engine to keep its own object alive.
 */
#include "game/race/DontDestroycars.hpp"

void DontDestroycars::OnStarted() { engine().KeepAlive(gameObject()); }
