#pragma once
// Scenes and the build list. A scene is made by a builder function that content/ registers under a
// build index, a name and a path. Loads take effect at the end of the frame that asks for them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.hpp"
#include "platform/engine/routine.hpp"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  std::string path;
  std::function<void(Scene&)> build;
  // One of the tracks a player picks to race on (not a menu, nor a scene made for tests).
  bool raceTrack = false;
};

// What callers keep of a scene that may already be gone.
struct SceneRef {
  int buildIndex = -1;
  std::string name;
  std::string path;
  bool valid() const { return !name.empty() || buildIndex >= 0; }
  bool operator==(const SceneRef&) const = default;
};

class Scene {
 public:
  Scene(Engine& engine, SceneRef ref) : engine_(engine), ref_(std::move(ref)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return ref_.name; }
  const std::string& path() const { return ref_.path; }
  int buildIndex() const { return ref_.buildIndex; }
  const SceneRef& ref() const { return ref_; }
  bool isLoaded() const { return loaded_; }

  // Root objects in hierarchy order.
  std::vector<GameObject*> rootObjects() const;
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  void AddObject(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> TakeObject(GameObject& object);

  Engine& engine_;
  SceneRef ref_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  bool loaded_ = false;
};

class BuildList {
 public:
  // Registers a scene; a second scene at the same index replaces the first.
  void Add(SceneInfo info);
  const SceneInfo* ByIndex(int buildIndex) const;
  // By name or by path.
  const SceneInfo* ByName(std::string_view nameOrPath) const;
  const std::vector<SceneInfo>& scenes() const { return scenes_; }
  size_t size() const { return scenes_.size(); }

 private:
  std::vector<SceneInfo> scenes_;  // sorted by build index
};

enum class LoadMode { Single, Additive };

class SceneLoadOperation final : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }
  // While false the load stops at 0.9 with the new scene built but not yet woken.
  bool allowSceneActivation = true;
  // The loaded scene once done.
  Scene* scene() const { return scene_; }
  Event<SceneLoadOperation&> completed;

 private:
  friend class Engine;
  const SceneInfo* info_ = nullptr;
  LoadMode mode_ = LoadMode::Single;
  Scene* scene_ = nullptr;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
