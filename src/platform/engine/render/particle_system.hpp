#pragma once
// A cloud of soft round billboards in the world (tyre smoke): each particle is stamped once, when it
// is emitted, with where it starts, how fast it is thrown and the time; where it is, how big and how
// faint at any later time follows from that alone. So nothing moves the cloud frame by frame: the
// renderer works each particle out when it draws it, and a device that draws no effects pays for
// nothing but the stamps (game code need not even make the system, see RenderDevice::drawsEffects).
//
// A particle is carried along its throw, which the air slows (`drag`), rises (`riseSpeed`), spreads
// from `startSize` to `endSize` upwards from where it was emitted and fades out over its `lifetime`. The system keeps its newest
// `capacity` particles; emitting past that replaces the oldest.
#include <cstddef>

#include "platform/engine/fixed_ring.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

struct ParticleLook {
  float lifetime = 2;     // s
  float startSize = 0.5f; // m across
  float endSize = 2;      // m across at the end of its life
  float riseSpeed = 0.5f; // m/s upwards
  float drag = 1.5f;      // 1/s: how soon the air takes the throw out of it
  Color color{0.85f, 0.85f, 0.85f, 0.5f};
};

struct Particle {
  Vec3 position;  // where it was emitted
  Vec3 velocity;  // m/s it was thrown at
  double born = 0;  // the engine's scaled time it was emitted at
  float opacity = 1;  // share of the look's alpha
  float scale = 1;    // share of the look's sizes
};

// A particle as it stands at one moment.
struct ParticleState {
  bool alive = false;  // false before its birth and after its lifetime
  Vec3 position;
  float size = 0;   // m across
  float alpha = 0;  // the look's alpha times the particle's opacity, faded with age
};

class ParticleSystem final : public Component {
 public:
  explicit ParticleSystem(size_t capacity = 256, ParticleLook look = {}) : particles_(capacity), look_(look) {}

  const ParticleLook& look() const { return look_; }
  void setLook(const ParticleLook& look) { look_ = look; }

  // Emits one particle now (the engine's scaled time).
  void Emit(Vec3 position, Vec3 velocity, float opacity = 1, float scale = 1);
  const FixedRing<Particle>& particles() const { return particles_; }
  // Where the particle is, how big and how faint at `now` (scaled seconds).
  ParticleState StateOf(const Particle& particle, double now) const;
  // Particles alive at `now`.
  size_t AliveAt(double now) const;

 private:
  FixedRing<Particle> particles_;
  ParticleLook look_;
};

}  // namespace engine
