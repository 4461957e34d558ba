/*
 * Stores the objects a scene owns and the list of scenes that can be loaded. Each object carries
 * its slot number, so adding and taking need no search, while the build list stays sorted by
 * index.
 */
#include "platform/engine/scene.hpp"

#include <algorithm>

#include "platform/engine/object.hpp"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

void Scene::AddObject(std::shared_ptr<GameObject> object) {
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::shared_ptr<GameObject> Scene::TakeObject(GameObject& object) {
  const size_t i = object.sceneIndex_;
  std::shared_ptr<GameObject> taken = std::move(objects_[i]);
  // The last object fills the hole: taking slot 1 of 4 moves slot 3 there and renumbers it, so
  // objects_ keeps no order.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  return taken;
}

void BuildList::Add(SceneInfo info) {
  // Finds the first index not below the new one: adding 2 to 0, 1, 3 inserts before 3.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneInfo& s) { return s.buildIndex >= info.buildIndex; });
  if (it != scenes_.end() && it->buildIndex == info.buildIndex) {
    *it = std::move(info);
  } else {
    scenes_.insert(it, std::move(info));
  }
}

const SceneInfo* BuildList::ByIndex(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

const SceneInfo* BuildList::ByName(std::string_view nameOrPath) const {
  for (const auto& s : scenes_)
    if (s.name == nameOrPath || s.path == nameOrPath) return &s;
  return nullptr;
}

}  // namespace engine
