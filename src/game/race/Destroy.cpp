/*
 * Destroys the objects tagged "ReadyToDestroy" and keeps DestroyTagged's result in Player_.
 */
#include "game/race/Destroy.hpp"

#include "game/race/destroy_tagged.hpp"

void Destroy::DestroyTheUndestroyable() { Player_ = DestroyTagged(engine(), "ReadyToDestroy"); }
