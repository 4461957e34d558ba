/*
 * Hands the reload to the engine and keeps no state of its own.
 */
#include "game/race/LevelReset.hpp"

void LevelReset::Reset() { engine().ReloadActiveScene(); }
