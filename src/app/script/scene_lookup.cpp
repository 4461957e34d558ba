#include "app/script/scene_lookup.hpp"

#include <vector>

#include "platform/engine/engine.hpp"

namespace app::script {
namespace {

constexpr char kSeparator = '/';

// An object destroyed this frame is still in the tree until the frame ends; a list that rebuilds its
// rows then holds the old row and its new copy under one name, and a script means the one that stays.
bool Going(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

std::vector<engine::GameObject*> Named(engine::Scene& scene, std::string_view name) {
  std::vector<engine::GameObject*> found;
  for (engine::GameObject* root : scene.rootObjects())
    root->VisitDepthFirst(true, [&](const engine::GameObject& go) {
      if (go.name() == name && !Going(go)) found.push_back(const_cast<engine::GameObject*>(&go));
      return true;
    });
  return found;
}

engine::Transform* ChildNamed(const engine::Transform& parent, std::string_view name) {
  for (engine::Transform* child : parent.children())
    if (child->gameObject().name() == name && !Going(child->gameObject())) return child;
  return nullptr;
}

engine::GameObject* ByPath(engine::Scene& scene, std::string_view path) {
  const size_t cut = path.find(kSeparator);
  const std::string_view first = path.substr(0, cut);
  engine::Transform* at = nullptr;
  for (engine::GameObject* root : scene.rootObjects())
    if (root->name() == first && !Going(*root)) {
      at = &root->transform();
      break;
    }
  for (size_t start = cut; at && start != std::string_view::npos;) {
    const size_t next = path.find(kSeparator, start + 1);
    at = ChildNamed(*at, path.substr(start + 1, next == std::string_view::npos ? next : next - start - 1));
    start = next;
  }
  return at ? &at->gameObject() : nullptr;
}

}  // namespace

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + kSeparator + path;
  return path;
}

engine::GameObject* FindTarget(engine::Engine& engine, std::string_view target, std::string& error) {
  engine::Scene& scene = engine.activeScene();
  const std::string where = " in scene '" + scene.name() + "'";
  // What the active scene lacks may be kept across loads: a notice shown over every scene.
  const bool byPath = target.find(kSeparator) != std::string_view::npos;
  for (engine::Scene* searched : {&scene, &engine.keepAliveScene()})
    if (engine::GameObject* found = byPath ? ByPath(*searched, target) : nullptr) return found;
  std::vector<engine::GameObject*> found = Named(scene, target);
  if (found.empty()) found = Named(engine.keepAliveScene(), target);
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    error = "no object '" + std::string(target) + "'" + where;
    return nullptr;
  }
  error = "'" + std::string(target) + "' names " + std::to_string(found.size()) + " objects" + where +
          "; use a path: ";
  for (size_t i = 0; i < found.size(); ++i) error += (i ? ", \"" : "\"") + PathOf(*found[i]) + "\"";
  return nullptr;
}

}  // namespace app::script
