#include "platform/engine/render/particle_system.hpp"

#include <cmath>

#include "platform/engine/runtime.hpp"

namespace engine {
namespace {

// Share of its life a particle takes to fade in, so that a new one does not pop up whole.
constexpr float kFadeInShare = 0.1f;

}  // namespace

void ParticleSystem::Emit(Vec3 position, Vec3 velocity, float opacity, float scale) {
  particles_.Push({position, velocity, engine().time().time(), Clamp01(opacity), scale > 0 ? scale : 0});
}

ParticleState ParticleSystem::StateOf(const Particle& particle, double now) const {
  const float age = static_cast<float>(now - particle.born);
  if (age < 0 || age >= look_.lifetime || look_.lifetime <= 0) return {};
  const float life = age / look_.lifetime;
  // The throw's reach under drag k: v (1 - e^-kt) / k, which is v t as k goes to 0.
  const float reach = look_.drag > 1e-4f ? (1 - std::exp(-look_.drag * age)) / look_.drag : age;
  ParticleState state;
  state.alive = true;
  // Fast at first, as a puff billows, then slower.
  state.size = particle.scale * (look_.startSize + (look_.endSize - look_.startSize) * std::sqrt(life));
  // Its middle rises with its size, so that a puff swells up from where it was emitted and not into
  // the surface below.
  state.position = particle.position + particle.velocity * reach +
                   Vec3::Up() * (look_.riseSpeed * age + state.size / 2);
  const float fadeIn = Clamp01(life / kFadeInShare);
  const float fadeOut = (1 - life) * std::sqrt(1 - life);
  state.alpha = look_.color.a * particle.opacity * fadeIn * fadeOut;
  return state;
}

size_t ParticleSystem::AliveAt(double now) const {
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) alive += StateOf(particles_[i], now).alive ? 1 : 0;
  return alive;
}

}  // namespace engine
