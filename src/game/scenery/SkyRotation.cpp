/*
 * Keeps the running angle that TurnSky advances and writes out.
 */
#include "game/scenery/SkyRotation.hpp"

#include "game/scenery/sky_cycle.hpp"

void SkyRotation::OnFrame() {
  TurnSky(skybox.get(), _elapsedTime, _Rotationspeed, _timeScale, engine().time().deltaTime());
}
