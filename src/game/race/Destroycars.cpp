/*
 * Passes its tag to DestroyTagged and replaces the previously kept handles.
 */
#include "game/race/Destroycars.hpp"

#include "game/race/destroy_tagged.hpp"

void Destroycars::DestroyTheUndestroyable() { Player_ = DestroyTagged(engine(), "carsReadyDestroy"); }
