#pragma once
// The engine: owns the scenes, the objects in them, the clock, the routines, the preference store
// and the modules, and runs the frame loop.
//
// One frame (Step):
//   1. the clock advances (scaled by the time scale, cut to the maximum frame time)
//   2. modules' BeginFrame; pending OnStarted calls
//   3. as many fixed physics steps as the scaled clock owes: OnPhysicsStep, modules' PhysicsStep
//      (the simulation, trigger and collision hooks), routines waiting for the step
//   4. pending OnStarted calls; OnFrame; modules' Frame; routines
//   5. OnLateFrame; modules' Present
//   6. end of frame: due destructions, then any requested scene load
// The engine is single-threaded; one engine exists at a time and is reachable as Engine::Current().
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/event.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/prefs/preferences.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/routines.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/template.hpp"
#include "platform/engine/time.hpp"

namespace engine {

struct EngineOptions {
  uint64_t seed = 1;
  float fixedDeltaTime = 1.0f / 60.0f;
  // Where preferences live; an in-memory store when empty.
  std::unique_ptr<Preferences> preferences;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull() { return current_; }

  // --- the frame loop -------------------------------------------------------------------------
  void Step(float deltaSeconds);
  void RunFrames(int frames, float deltaSeconds);
  // Steps frames of `deltaSeconds` until `seconds` of unscaled time have passed.
  void RunFor(double seconds, float deltaSeconds);

  Time& time() { return time_; }
  Random& random() { return random_; }
  Preferences& preferences() { return *preferences_; }
  Routines& routines() { return routines_; }
  BuildList& buildList() { return buildList_; }

  // --- objects --------------------------------------------------------------------------------
  // A new active object at the root of `scene` (by default the scene being built, else the
  // active scene).
  GameObject& CreateObject(std::string name, Scene* scene = nullptr);
  // A copy of a template, placed in the world (under `parent` when given).
  GameObject& Instantiate(const Template& source, Vec3 position = {}, Quat rotation = {},
                          Transform* parent = nullptr);
  // Destroys at the end of the frame, or once `delaySeconds` of scaled time have passed.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component, float delaySeconds = 0);
  // Moves the object's root out of its scene so that scene loads leave it alone.
  void KeepAlive(GameObject& object);

  // First component of type T on an object in a loaded scene, in hierarchy order.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    T* found = nullptr;
    VisitObjects(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitObjects(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Active objects only, as a tag lookup does.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  GameObject* FindObject(std::string_view name) const;
  void VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  // --- scenes ---------------------------------------------------------------------------------
  Scene& activeScene() { return *active_; }
  // Loaded scenes in load order, the keep-alive scene last.
  std::vector<Scene*> loadedScenes() const;
  Scene& keepAliveScene() { return *keepAlive_; }
  // Requests a load at the end of this frame. An unknown scene logs an error and returns nothing.
  std::shared_ptr<SceneLoadOperation> LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
  // The same, named for callers that show progress; loads are never blocking here.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single) {
    return LoadScene(buildIndex, mode);
  }
  std::shared_ptr<SceneLoadOperation> ReloadActiveScene() { return LoadScene(active_->buildIndex()); }
  Event<Scene&> sceneLoaded;
  Event<const SceneRef&, const SceneRef&> activeSceneChanged;  // previous, next

  // --- modules --------------------------------------------------------------------------------
  // The module of type M, made on first use with M(Engine&).
  template <class M>
  M& Get() {
    auto it = moduleIndex_.find(std::type_index(typeid(M)));
    if (it != moduleIndex_.end()) return static_cast<M&>(*it->second);
    return Install(std::make_unique<M>(*this));
  }
  template <class M>
  M* Find() const {
    auto it = moduleIndex_.find(std::type_index(typeid(M)));
    return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
  }
  // Installs (or replaces) the module of type M.
  template <class M>
  M& Install(std::unique_ptr<M> module) {
    M& ref = *module;
    InstallModule(std::type_index(typeid(M)), std::move(module));
    return ref;
  }

  // --- the application ------------------------------------------------------------------------
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Scene;

  void InstallModule(std::type_index type, std::unique_ptr<Module> module);
  void ScheduleDestroy(Object* target, float delaySeconds);
  void RegisterComponent(Component& component);
  // Calls `hook` (one of the step and frame hooks, `bit` its callback bit) on every running
  // component that may answer it, in creation order.
  template <class Hook>
  void RunHook(size_t list, uint8_t bit, Hook hook);
  void RunStarts();
  void PhysicsSteps();
  void EndOfFrame();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ProcessSceneLoads();
  void PerformLoad(SceneLoadOperation& op);
  // The component lifecycle's one transition: runs the hook of `change` when the component's phase
  // and flags call for it, else does nothing. Every lifecycle hook is called from here.
  void Transition(Component& component, Component::Change change);
  // Created on its object's first activity, then enabled if it asks to be.
  void Activate(Component& component);
  // The enable and disable hooks of an object that became active or inactive in the hierarchy.
  void EnableComponents(GameObject& object);
  void DisableComponents(GameObject& object);
  std::shared_ptr<SceneLoadOperation> RequestLoad(const SceneInfo* info, LoadMode mode, std::string_view what);
  Scene* creationScene() const { return building_ ? building_ : active_; }

  static Engine* current_;

  Time time_;
  Random random_;
  std::unique_ptr<Preferences> preferences_;
  Routines routines_;
  BuildList buildList_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads_;

  std::vector<Component*> components_;  // every live component, creation order; null when gone
  size_t goneComponents_ = 0;
  // For the physics step, frame and late frame hooks: where in components_ the components are that
  // may answer it, ascending. One whose base hook ran (it does not override it) or that is gone
  // leaves the list, so a frame walks the components that do something, not every prop and label.
  std::array<std::vector<size_t>, 3> answering_;
  std::vector<Handle<Component>> pendingStart_;
  struct DueDestruction {
    double at;
    Handle<Object> target;
  };
  std::vector<DueDestruction> delayed_;
  std::vector<Handle<Object>> endOfFrame_;

  std::vector<std::unique_ptr<Module>> modules_;
  std::unordered_map<std::type_index, Module*> moduleIndex_;

  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

// Shorthands for game code, all on Engine::Current().
inline Engine& CurrentEngine() { return Engine::Current(); }
inline Time& GameTime() { return Engine::Current().time(); }
inline Preferences& Prefs() { return Engine::Current().preferences(); }
inline void Destroy(GameObject* object, float delay = 0) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0) { Engine::Current().Destroy(component, delay); }

}  // namespace engine
