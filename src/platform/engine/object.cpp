/*
 * Keeps the scene hierarchy and the active state of its objects consistent. World placement is not
 * stored but computed on demand by climbing the parent links, while activeInHierarchy_ is cached
 * and must be refreshed after a change of parent or active flag. RefreshActive does that for a
 * whole subtree, then asks the engine to run the enable or disable hooks. Each placed transform
 * sits in one sibling list, either its parent's children or its scene's roots, and reordering and
 * reparenting rely on finding it there.
 */
#include "platform/engine/object.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

// --- Transform ---------------------------------------------------------------------------------

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat world) {
  // The inverse is only a conjugate, which is correct for unit quaternions; normalizing keeps
  // rounding errors from building up over repeated sets.
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * world : world).Normalized();
}

Vec3 Transform::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, rotation and translation apply in that order. With position (1, 0, 0), scale 2 and a 90
  // degree y turn, local (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 0, 0).
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 d = rotation().Inverse() * (world - position());
  // An axis scaled to zero has no inverse; it maps to 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Mat4 Transform::localToWorldMatrix() const {
  const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  // Whole matrices keep the shear that lossyScale cannot express, so this can differ from
  // TransformPoint when a rotated object sits below an unevenly scaled ancestor.
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  const Vec3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (dir.SqrLength() > 1e-12f) setRotation(Quat::LookRotation(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject_.name() == childName) return c;
  return nullptr;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// The answer follows the current parent_ and scene_, so SetParent asks once before changing them
// and again afterwards.
std::vector<Transform*>& Transform::Siblings() {
  return parent_ ? parent_->children_ : gameObject_.scene_->roots_;
}

size_t Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->Siblings();
  return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  auto& list = Siblings();
  list.erase(std::find(list.begin(), list.end(), this));
  // The index counts positions after removal and is clamped to the shortened list: in A, B, C,
  // moving A to 1 gives B, A, C, and any index from 2 up puts it last.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log().Error(fmt::format("Cannot move {} under its own descendant {}", gameObject_.name(), parent->gameObject().name()));
    return;
  }
  // The world values must be read before parent_ changes, because these getters climb through it.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  auto& old = Siblings();
  old.erase(std::find(old.begin(), old.end(), this));
  parent_ = parent;
  // A null parent leaves the object in its present scene, and Siblings then returns that scene's
  // roots.
  if (parent && &parent->gameObject_.scene() != &gameObject_.scene()) MoveToScene(parent->gameObject_.scene());
  Siblings().push_back(this);

  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    // Dividing by the new parent's scale restores the world scale: 4 under a parent scaled by 2
    // becomes a local 2.
    const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // This must follow the relinking, since the active state is derived from the new parent or
  // scene.
  gameObject_.RefreshActive();
}

void Transform::MoveToScene(Scene& scene) {
  // The local shared_ptr holds the object while it passes from one scene to the other. Descendants
  // follow recursively with their parent links untouched, so a subtree stays within one scene.
  std::shared_ptr<GameObject> self = gameObject_.scene_->TakeObject(gameObject_);
  gameObject_.scene_ = &scene;
  scene.AddObject(std::move(self));
  for (Transform* c : children_) c->MoveToScene(scene);
}

// --- GameObject --------------------------------------------------------------------------------

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(engine), scene_(&scene), transform_(*this) {
  name_ = std::move(name);
}

GameObject::~GameObject() = default;

bool GameObject::IsGone(const Component& c) { return c.phase_ == Component::Phase::kGone; }

bool GameObject::ParentChainActive() const {
  // Only the parent's cached flag is read, so a parent must be updated before its children. A root
  // depends on its scene being loaded.
  if (transform_.parent_) return transform_.parent_->gameObject_.activeInHierarchy_;
  return scene_->loaded_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent the flag is remembered, but no hooks run because the effective state
  // does not change.
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  // The whole subtree takes its new state first, so a component enabled on a parent already sees its
  // children active (and a component disabled sees them inactive); then the hooks run, depth first.
  std::vector<GameObject*> changed;
  CollectActiveChanges(changed);
  for (GameObject* go : changed) {
    // A hook may have flipped an object again; each gets the hooks of the state it is in now.
    if (go->activeInHierarchy_) {
      engine_.EnableComponents(*go);
    } else {
      engine_.DisableComponents(*go);
    }
  }
}

void GameObject::CollectActiveChanges(std::vector<GameObject*>& changed) {
  const bool now = activeSelf_ && !building_ && ParentChainActive();
  // An unchanged object ends the descent, since its children's inherited state is unchanged too. A
  // child switched off by its own flag thus shields its subtree when the parent toggles.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (Transform* child : transform_.children_) child->gameObject_.CollectActiveChanges(changed);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  Component& c = *component;
  // The owner link and the list entry come before registration and activation, so hooks run from
  // there can already use gameObject() and find the component. The reference stays valid because
  // moving the shared_ptr does not move the component.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  engine_.RegisterComponent(c);
  engine_.Activate(c);
}

void GameObject::VisitDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  struct Walker {
    bool includeInactive;
    const std::function<bool(const GameObject&)>& visit;
    bool Walk(const GameObject& go) const {
      // Returning true skips this inactive subtree but lets the walk go on to its siblings; false
      // from the visitor ends the entire walk.
      if (!includeInactive && !go.activeInHierarchy_) return true;
      if (!visit(go)) return false;
      for (size_t i = 0; i < go.transform_.children_.size(); ++i)
        if (!Walk(go.transform_.children_[i]->gameObject_)) return false;
      return true;
    }
  };
  Walker{includeInactive, visit}.Walk(*this);
}

void GameObject::SendMessage(std::string_view message) {
  // Indexing and rereading the size tolerate a handler that adds components and makes the vector
  // reallocate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isActiveAndEnabled()) c.Answer(message);
  }
}

void GameObject::BroadcastMessage(std::string_view message) {
  std::vector<GameObject*> targets;
  VisitDepthFirst(false, [&](const GameObject& go) {
    targets.push_back(const_cast<GameObject*>(&go));
    return true;
  });
  // Collected first, so handlers that reshape the hierarchy cannot upset the walk.
  std::vector<Handle<GameObject>> handles(targets.begin(), targets.end());
  // An earlier handler may have destroyed or deactivated a later target, so each handle and active
  // flag is checked again just before sending. Objects added meanwhile are not visited.
  for (auto& h : handles)
    if (GameObject* go = h.get(); go && go->activeInHierarchy_) go->SendMessage(message);
}

// --- Component ---------------------------------------------------------------------------------

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Attach there is no owner or engine to notify, so only the flag is recorded.
  if (gameObject_) engine().Transition(*this, enabled ? Change::kEnable : Change::kDisable);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The test is on the object's activity, not on enabled_, so a disabled component of an active
  // object can still start routines. A refusal returns an empty handle.
  if (!gameObject_->activeInHierarchy() || phase_ == Phase::kGone) {
    Log().Warning(fmt::format("Routine not started: {} is inactive", objectName()));
    return {};
  }
  return engine().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { engine().routines().Stop(handle); }

// StartRoutine passes this as the owner, which is the key used here to stop them together.
void Component::StopAllRoutines() { engine().routines().StopAll(this); }

void Component::AnswerMessage(std::string name, std::function<void()> handler) {
  messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::Answer(std::string_view message) {
  // Handlers are tried in registration order and the first match ends the search, so a second one
  // under the same name is not reached.
  for (auto& [name, handler] : messages_)
    if (name == message) {
      handler();
      return true;
    }
  return false;
}

}  // namespace engine
