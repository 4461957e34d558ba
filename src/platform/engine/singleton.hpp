#pragma once
// Scene singletons: a manager's class-wide Instance returns the cached instance, and when none is
// cached or it has been destroyed, finds the first active one in the loaded scenes.
#include "platform/engine/handle.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

template <class T>
class SceneSingleton {
 public:
  static T* Instance() {
    if (T* cached = instance_.get()) return cached;
    Engine* engine = Engine::CurrentOrNull();
    T* found = engine ? engine->template FindFirst<T>() : nullptr;
    instance_ = found;
    return found;
  }

 protected:
  static inline Handle<T> instance_;
};

}  // namespace engine
