#pragma once
// The package's scene-singleton base: T::Instance() returns the cached instance, or finds the first
// active one in the loaded scenes when none is cached or it has gone.
#include "platform/engine/singleton.hpp"

namespace vehicle {

template <class T>
using SceneSingleton = engine::SceneSingleton<T>;

}  // namespace vehicle
