#pragma once
// The class-wide Instance behind every settings asset: on first use it asks the resource loader
// for the asset's path without naming a type, keeps what came back if it is of the asset's class,
// and hands out the kept asset from then on. A failed load keeps nothing, so the next use tries
// again.
//
// The kept asset sits in the engine's Resources module rather than in a static, so it lasts one
// run: the next engine (the next run, or the next test) starts empty and loads afresh.
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/engine/engine.hpp"

template <class T>
std::shared_ptr<const T> SettingsAssetInstance(std::string_view resourcePath) {
  engine::Resources& resources = engine::CurrentEngine().Get<engine::Resources>();
  std::shared_ptr<const engine::Asset>& instance = resources.ClassCache(typeid(T));
  if (!instance) instance = std::dynamic_pointer_cast<const T>(resources.Load(resourcePath));
  return std::static_pointer_cast<const T>(instance);
}
