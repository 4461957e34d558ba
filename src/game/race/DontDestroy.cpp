/*
 * Asks the engine at start to keep this object alive.
 */
#include "game/race/DontDestroy.hpp"

void DontDestroy::OnStarted() { engine().KeepAlive(gameObject()); }
