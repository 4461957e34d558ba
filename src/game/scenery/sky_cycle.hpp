#pragma once
// What the turning skies share: the turn they write to the sky material, and the day-like level the
// breathing sky's exposure and its sun follow.
namespace engine {
class Material;
}

// The level of a night, and of the lower half of every cycle.
inline constexpr float kNightLevel = 0.12f;

// Adds `seconds` x `degreesPerSecond` to `elapsed`, then writes `timeScale` x `elapsed` to the sky's
// "_Rotation" when there is a sky. The angle grows without wrapping (the sky shader wraps it).
void TurnSky(engine::Material* sky, float& elapsed, float degreesPerSecond, float timeScale, float seconds);

// sin(phase) held between kNightLevel and full day (1).
float DaylightLevel(float phase);
