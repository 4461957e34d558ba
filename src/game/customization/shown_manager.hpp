#pragma once
// The shown car's modification managers, as the garage's items and marks reach them.
#include "platform/engine/engine.hpp"

namespace customization {

// The shown car's manager of kind M: the first one among active objects (in the showroom only the
// shown car is active).
template <class M>
M* ShownManager() {
  return engine::Engine::Current().FindFirst<M>();
}

// The same, kept in `cache` while it lives on an active object, and looked for again only once it
// has gone or its car is no longer shown: for what reads it every frame.
template <class M>
M* ShownManager(engine::Handle<M>& cache) {
  if (!cache || !cache->gameObject().activeInHierarchy()) cache = ShownManager<M>();
  return cache.get();
}

}  // namespace customization
