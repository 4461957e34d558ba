/*
 * Advances three independent running values, one each for turn, exposure and sunlight.
 */
#include "game/scenery/TimeSkyChanger.hpp"

#include "game/scenery/sky_cycle.hpp"

void TimeSkyChanger::OnFrame() {
  const float dt = engine().time().deltaTime();
  // The phase starts at 0, which is night; at speed 0.5 the peak comes after about 3.1 seconds.
  _elapsedTimeForExposure += dt * _Exposurespeed;
  _elapsedTimeForDLIGHT += dt * _DLIGHTspeed;
  TurnSky(skybox.get(), _elapsedTime, _Rotationspeed, _timeScale, dt);
  if (skybox) skybox->SetFloat(Exposure, DaylightLevel(_elapsedTimeForExposure));
  if (engine::Light* light = DirectionalLight.get()) light->setIntensity(DaylightLevel(_elapsedTimeForDLIGHT));
}
