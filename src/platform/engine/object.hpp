#pragma once
// Scene objects, their transforms and their components.
//
// A component receives, in this order:
//   OnCreated      once, when its object is first active in the hierarchy (all components an
//                  object is built with exist by then)
//   OnEnabled      each time it becomes enabled on an active object
//   OnStarted      once, before its first physics step or frame, while enabled
//   OnPhysicsStep  every fixed physics step, then the trigger and collision hooks of that step
//   OnFrame        every frame; routines resume after it
//   OnLateFrame    every frame, after all frames and routines
//   OnDisabled     each time it stops being enabled or its object stops being active, and before
//                  it is destroyed
//   OnDestroyed    once, at the end of the frame in which it (or its object) was destroyed, if
//                  OnCreated ran
// Destruction is deferred to the end of the frame; until then the target still answers. Handles
// (handle.hpp) read empty once it is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/base_object.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/routine.hpp"

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;
class Collider;
struct Collision;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return gameObject_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void setLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::Euler(deg); }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::Euler(deg)); }
  // Product of the scales up the hierarchy; exact while no parent is both rotated and unevenly scaled.
  Vec3 lossyScale() const;
  void SetPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
  }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
  Mat4 localToWorldMatrix() const;
  void Translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  void Rotate(Vec3 localEulerDeg) { setLocalRotation(localRotation_ * Quat::Euler(localEulerDeg)); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the root of its scene). With worldPositionStays
  // the object keeps its world placement, otherwise its local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child by name, or nullptr.
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& ancestor) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class Engine;
  std::vector<Transform*>& Siblings();
  void MoveToScene(Scene& scene);

  GameObject& gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
};

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Adds a component. If the object is active it is created (and enabled) before this returns.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first in hierarchy order. Inactive objects are
  // skipped unless asked for (this object included).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const GameObject& go = t->gameObject();
      if (!includeInactive && !go.activeInHierarchy()) continue;
      if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Calls the handler named `message` on every enabled component of this object that answers it.
  void SendMessage(std::string_view message);
  // The same for this object and every active object below it, depth first.
  void BroadcastMessage(std::string_view message);

  // Visits this object and its descendants depth first; the visitor returns false to stop.
  void VisitDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  static bool IsGone(const Component& c);
  void Attach(std::shared_ptr<Component> component);
  void RefreshActive();
  void CollectActiveChanges(std::vector<GameObject*>& changed);
  bool ParentChainActive() const;

  Engine& engine_;
  Scene* scene_;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool building_ = false;  // a template or scene is still adding parts; nothing wakes yet
  size_t sceneIndex_ = 0;  // position in the scene's object list
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  Engine& engine() const { return gameObject_->engine(); }
  const std::string& objectName() const { return gameObject_->name(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return phase_ == Phase::kEnabled || phase_ == Phase::kRunning; }
  // Enabled since the last start pass: OnStarted runs in the next one.
  bool startPending() const { return phase_ == Phase::kEnabled; }

  template <class T>
  T* GetComponent() const { return gameObject_->GetComponent<T>(); }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
  }

  // Routines run while the object is active; deactivating or destroying it ends them.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Declares that this component answers the message `name` sent with SendMessage/BroadcastMessage.
  void AnswerMessage(std::string name, std::function<void()> handler);
  bool Answer(std::string_view message);

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  virtual void OnPhysicsStep() { callbacks_ &= ~kPhysicsStep; }
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnFrame() { callbacks_ &= ~kFrame; }
  virtual void OnLateFrame() { callbacks_ &= ~kLateFrame; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

 private:
  friend class Engine;
  friend class GameObject;
  // The base frame hooks clear their bit the first time they run, so the loop stops calling
  // components that do not override them.
  static constexpr uint8_t kPhysicsStep = 1, kFrame = 2, kLateFrame = 4;

  // Where a component is in its life. Engine::Transition is the one place that moves it on.
  enum class Phase : uint8_t {
    kNew,      // OnCreated has not run: its object has not been active yet
    kCreated,  // created, and not enabled since (or disabled again before it started)
    kEnabled,  // OnEnabled ran; OnStarted is due in the next start pass
    kRunning,  // started and enabled: the step and frame hooks reach it
    kStopped,  // started, then disabled (or its object deactivated)
    kGone,     // destroyed; kept only until the end-of-frame sweep drops it
  };
  // What may happen to a component next; each is one hook.
  enum class Change : uint8_t { kCreate, kEnable, kStart, kDisable, kDestroy };
  // The physics step and frame hooks reach it.
  bool running() const { return phase_ == Phase::kRunning; }

  GameObject* gameObject_ = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> messages_;
  bool enabled_ = true;  // what the game asked for; the phase says whether it holds
  Phase phase_ = Phase::kNew;
  size_t registryIndex_ = 0;  // position in the engine's component list
  uint8_t callbacks_ = kPhysicsStep | kFrame | kLateFrame;
};

}  // namespace engine
