/*
 * Drives the game loop over scenes, objects, components, modules and routines. Step advances the
 * clock, starts new components, catches physics up, runs the frame and late-frame callbacks, lets
 * modules present and finishes in EndOfFrame. Destroy and LoadScene only queue their work, and
 * EndOfFrame carries it out once the callbacks are over. Creating, enabling, starting, disabling
 * and destroying a component go through Transition, which uses the component's phase to keep those
 * callbacks in order. The hook lists hold positions in components_, so a destroyed component
 * leaves a null slot there until EndOfFrame compacts the list.
 */
#include "platform/engine/runtime.hpp"

#include <algorithm>

#include "platform/engine/log.hpp"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineOptions options)
    : random_(options.seed),
      preferences_(options.preferences ? std::move(options.preferences) : std::make_unique<Preferences>()),
      routines_(time_) {
  if (current_) {
    Log().Error("A second engine was created while another one lives; the first stays current");
  } else {
    current_ = this;
  }
  time_.setFixedDeltaTime(options.fixedDeltaTime);
  // Held apart from scenes_, so a Single load, which empties the scenes in that list, does not
  // touch it. Walks over all objects have to visit it separately.
  keepAlive_ = std::make_unique<Scene>(*this, SceneRef{-1, "KeepAlive", ""});
  keepAlive_->loaded_ = true;
  scenes_.push_back(std::make_unique<Scene>(*this, SceneRef{-1, "Untitled", ""}));
  active_ = scenes_.back().get();
  active_->loaded_ = true;
}

Engine::~Engine() {
  tearingDown_ = true;
  // DestroyNow takes the root out of roots_, which is what moves these loops forward.
  for (auto& scene : scenes_)
    while (!scene->roots_.empty()) DestroyNow(scene->roots_.back()->gameObject());
  while (!keepAlive_->roots_.empty()) DestroyNow(keepAlive_->roots_.back()->gameObject());
  // Modules go last-installed first, after every component has had its OnDestroyed.
  while (!modules_.empty()) modules_.pop_back();
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) LogErrorAndAbort("No engine is running");
  return *current_;
}

// --- the frame loop ----------------------------------------------------------------------------

void Engine::Step(float deltaSeconds) {
  // A long stall is cut to the maximum delta, which also bounds how many physics steps one frame
  // can add. Negative deltas count as zero.
  const float unscaled = std::clamp(deltaSeconds, 0.0f, time_.maximumDeltaTime_);
  const float scaled = unscaled * time_.timeScale_;
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = unscaled;
  time_.deltaTime_ = scaled;
  // Moves a fifth of the way to the new delta each frame: from 0.020, a frame of 0.030 gives
  // 0.022. The first frame has no history and takes its delta as it is.
  time_.smoothDeltaTime_ = time_.frameCount_ == 1 ? scaled : time_.smoothDeltaTime_ + (scaled - time_.smoothDeltaTime_) * 0.2f;
  time_.unscaledTime_ += unscaled;
  const double frameStart = time_.time_;

  // Module loops index the list: a hook may make another module on first use, which appends.
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeginFrame();
  RunStarts();

  // Physics catches up with the scaled clock; each step reads the time it stands for.
  time_.physicsAccumulator_ += scaled;
  // With a fixed step of 0.02, an empty accumulator and a scaled frame of 0.05, two steps run and
  // about 0.01 carries over to the next frame. At time scale 0 nothing is added, so physics stands
  // still.
  while (time_.physicsAccumulator_ >= time_.fixedDeltaTime_) {
    time_.physicsAccumulator_ -= time_.fixedDeltaTime_;
    time_.time_ += time_.fixedDeltaTime_;
    ++time_.physicsStepCount_;
    time_.inPhysicsStep_ = true;
    RunHook(0, Component::kPhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->PhysicsStep(time_.fixedDeltaTime_);
    time_.inPhysicsStep_ = false;
    routines_.ResumeAfterPhysicsStep();
    // Components made during this step, or by a routine resumed after it, start before the next
    // step runs.
    RunStarts();
  }
  // The loop moved the clock in whole fixed steps; the frame callbacks need the frame's own time,
  // which includes the part too short for a step.
  time_.time_ = frameStart + scaled;

  RunStarts();
  RunHook(1, Component::kFrame, [](Component& c) { c.OnFrame(); });
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->Frame();
  routines_.ResumeAfterFrame();
  RunHook(2, Component::kLateFrame, [](Component& c) { c.OnLateFrame(); });
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->Present();
  EndOfFrame();
}

// A quit request is looked at between frames, so the frame that makes it still runs to its end.
void Engine::RunFrames(int frames, float deltaSeconds) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(deltaSeconds);
}

// Counts unscaled time, so a time scale of 0 does not hold it up. The delta must be above zero, or
// the clock never reaches the end. Step clamps the delta, so one above the maximum takes more
// frames than seconds / deltaSeconds.
void Engine::RunFor(double seconds, float deltaSeconds) {
  const double end = time_.unscaledTime_ + seconds - 1e-9;
  while (time_.unscaledTime_ < end && !quitRequested_) Step(deltaSeconds);
}

// A component disabled and enabled again before its start is queued twice. That is harmless: the
// first entry moves it to kRunning and the second finds nothing to do. Entries whose component has
// been destroyed read null and are skipped.
void Engine::RunStarts() {
  // OnStarted may add components that want starting too; they join this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i)
    if (Component* c = pendingStart_[i].get()) Transition(*c, Component::Change::kStart);
  pendingStart_.clear();
}

// Enters the component in all three hook lists without asking which hooks it answers; RunHook
// drops it from a list once its callbacks_ bit is found clear. The position is taken before the
// push, so it is the slot the component is about to fill.
void Engine::RegisterComponent(Component& component) {
  component.registryIndex_ = components_.size();
  for (std::vector<size_t>& list : answering_) list.push_back(components_.size());
  components_.push_back(&component);
}

// Components made during the pass join the list after the entries it walks, so that, as before,
// they are first called in the next pass.
template <class Hook>
void Engine::RunHook(size_t list, uint8_t bit, Hook hook) {
  std::vector<size_t>& indices = answering_[list];
  // The count is fixed here, and entries are read by index because a hook that adds components can
  // make the list reallocate.
  const size_t n = indices.size();
  size_t kept = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t index = indices[k];
    Component* c = components_[index];
    if (!c) continue;
    if ((c->callbacks_ & bit) && c->running()) hook(*c);
    // The slot is read again before c is touched, since the hook may have destroyed the component
    // and freed it. A component that is merely not running keeps its entry.
    if (components_[index] && (c->callbacks_ & bit)) indices[kept++] = index;
  }
  // Closes the gap between the kept entries and those added during the pass. With n = 5, kept = 3
  // and one entry added, positions 3 and 4 go and the new entry moves to 3.
  indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(kept), indices.begin() + static_cast<std::ptrdiff_t>(n));
}

// --- objects -----------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Scene* scene) {
  Scene& target = scene ? *scene : *creationScene();
  auto object = std::make_shared<GameObject>(*this, target, std::move(name));
  GameObject& ref = *object;
  target.AddObject(std::move(object));
  target.roots_.push_back(&ref.transform_);
  ref.RefreshActive();
  return ref;
}

GameObject& Engine::Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
  GameObject& root = CreateObject(source.name(), parent ? &parent->gameObject().scene() : nullptr);
  // Everything the template adds exists before the first OnCreated runs.
  root.building_ = true;
  root.RefreshActive();
  if (parent) root.transform_.SetParent(parent, false);
  source.Build(root);
  // Set after parenting and Build, so the caller's pose wins over whatever the template gave the
  // root.
  root.transform_.setPosition(position);
  root.transform_.setRotation(rotation);
  // The flag is cleared only once the object is complete and in place, so the refresh below wakes
  // it in its final state.
  root.building_ = false;
  root.RefreshActive();
  return root;
}

void Engine::Destroy(GameObject* object, float delaySeconds) { ScheduleDestroy(object, delaySeconds); }

void Engine::Destroy(Component* component, float delaySeconds) { ScheduleDestroy(component, delaySeconds); }

// A delay counts in scaled time, so it stands still at time scale 0, and the target is not marked
// pending while it waits. Zero or negative delays queue the target for the end of this frame.
// Queuing one twice is harmless, because the second handle reads null once the target is gone.
void Engine::ScheduleDestroy(Object* target, float delaySeconds) {
  if (!target) return;
  if (delaySeconds > 0) {
    delayed_.push_back({time_.time_ + delaySeconds, Handle<Object>(target)});
    return;
  }
  target->destroyPending_ = true;
  endOfFrame_.emplace_back(target);
}

// Moves the whole hierarchy the object belongs to, not the object alone, since a scene lists only
// roots. Calling it again on the same hierarchy does nothing.
void Engine::KeepAlive(GameObject& object) {
  Transform* root = object.transform_.root();
  GameObject& go = root->gameObject();
  if (&go.scene() == keepAlive_.get()) return;
  // Taken before MoveToScene, while the object still names the scene it is leaving.
  auto& roots = go.scene_->roots_;
  roots.erase(std::find(roots.begin(), roots.end(), root));
  root->MoveToScene(*keepAlive_);
  keepAlive_->roots_.push_back(root);
}

// Phases run kNew, kCreated, kEnabled, kRunning. Disabling before the start falls back to
// kCreated, so the start is still due; disabling later gives kStopped, from which enabling returns
// straight to kRunning and OnStarted is not called again. A change that does not fit the current
// phase is ignored, so callers may ask for one without checking first.
void Engine::Transition(Component& c, Component::Change change) {
  using Phase = Component::Phase;
  // Each case moves the phase before its hook runs, so a hook that changes the component again
  // (OnEnabled disabling it, OnCreated deactivating its object) finds it where it now is.
  switch (change) {
    case Component::Change::kCreate:
      if (c.phase_ != Phase::kNew || !c.gameObject_->activeInHierarchy_) return;
      c.phase_ = Phase::kCreated;
      c.OnCreated();
      return;
    case Component::Change::kEnable: {
      if (!c.enabled_ || !c.gameObject_->activeInHierarchy_) return;
      if (c.phase_ != Phase::kCreated && c.phase_ != Phase::kStopped) return;
      const bool startDue = c.phase_ == Phase::kCreated;
      c.phase_ = startDue ? Phase::kEnabled : Phase::kRunning;
      c.OnEnabled();
      if (startDue) pendingStart_.emplace_back(&c);
      return;
    }
    case Component::Change::kStart:
      if (c.phase_ != Phase::kEnabled) return;
      c.phase_ = Phase::kRunning;
      c.OnStarted();
      return;
    case Component::Change::kDisable:
      if (c.phase_ != Phase::kEnabled && c.phase_ != Phase::kRunning) return;
      c.phase_ = c.phase_ == Phase::kEnabled ? Phase::kCreated : Phase::kStopped;
      c.OnDisabled();
      return;
    case Component::Change::kDestroy:
      if (c.phase_ == Phase::kGone) return;
      // Gives an enabled component its OnDisabled before OnDestroyed.
      Transition(c, Component::Change::kDisable);
      routines_.StopAll(&c);
      // A component whose object was never active had no OnCreated, so it gets no OnDestroyed
      // either.
      if (c.phase_ != Phase::kNew) c.OnDestroyed();
      routines_.StopAll(&c);  // OnDestroyed may have started one
      c.phase_ = Phase::kGone;
      return;
  }
}

// Each change checks the object's state for itself, so an OnCreated that deactivates the object
// also keeps OnEnabled from running.
void Engine::Activate(Component& c) {
  Transition(c, Component::Change::kCreate);
  Transition(c, Component::Change::kEnable);
}

void Engine::EnableComponents(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // a callback turned the object off again
    Activate(*object.components_[i]);
  }
}

// Routines are stopped after every OnDisabled has run, which also ends those started by these
// callbacks. They are stopped for components that were already disabled too; disabling a single
// component through Transition leaves its routines alone.
void Engine::DisableComponents(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i)
    Transition(*object.components_[i], Component::Change::kDisable);
  for (auto& c : object.components_) routines_.StopAll(c.get());
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.phase_ == Component::Phase::kGone) return;
  Transition(c, Component::Change::kDestroy);
  // The slot is emptied rather than erased, because erasing would shift the positions held by the
  // hook lists and by a pass under way.
  components_[c.registryIndex_] = nullptr;
  ++goneComponents_;
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // frees the component
}

void Engine::DestroyNow(GameObject& object) {
  // Collect the subtree first: parents before children, in hierarchy order.
  std::vector<GameObject*> subtree;
  object.VisitDepthFirst(true, [&](const GameObject& go) {
    subtree.push_back(const_cast<GameObject*>(&go));
    return true;
  });
  // The whole subtree is switched off before any component is destroyed, so an OnDestroyed finds
  // no object of it still active.
  for (GameObject* go : subtree) {
    go->destroyPending_ = true;
    if (go->activeInHierarchy_) {
      go->activeInHierarchy_ = false;
      DisableComponents(*go);
    }
  }
  for (GameObject* go : subtree)
    while (!go->components_.empty()) DestroyComponentNow(*go->components_.back());

  // A root's siblings are its scene's roots, so this also shortens the list that callers loop on
  // until it is empty.
  auto& siblings = object.transform_.Siblings();
  siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
  object.transform_.parent_ = nullptr;
  // Children last, so no freed object is touched while its parent is taken down.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    std::shared_ptr<GameObject> owned = go->scene_->TakeObject(*go);
    owned.reset();
  }
}

void Engine::EndOfFrame() {
  if (!delayed_.empty()) {
    const double now = time_.time_;
    for (auto& d : delayed_)
      if (d.at <= now) {
        // Due targets join this frame's queue. Resetting the handle marks the entry for the erase
        // below, which also drops entries whose target was destroyed earlier by other means.
        endOfFrame_.push_back(d.target);
        d.target.Reset();
      }
    std::erase_if(delayed_, [](const DueDestruction& d) { return !d.target; });
  }
  // Destruction may queue more (an OnDestroyed destroying another object): keep going until done.
  while (!endOfFrame_.empty()) {
    // The queue is moved out first, so handles added by callbacks go to the next round instead of
    // growing the list being walked.
    auto batch = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& h : batch) {
      Object* target = h.get();
      if (!target) continue;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*c);
      }
    }
  }
  // Compacts only when more than 64 slots are empty and they make up over a quarter of the list:
  // 100 empty of 300 compacts, 100 of 500 waits. It is done here, outside the hook passes, because
  // positions change.
  if (goneComponents_ > 64 && goneComponents_ * 4 > components_.size()) {
    // The hook lists name positions: they follow their components to where they move.
    std::array<std::vector<Component*>, 3> answering;
    // Positions are turned into pointers before the erase, while they still name the right slots.
    for (size_t hook = 0; hook < answering_.size(); ++hook)
      for (size_t index : answering_[hook])
        if (Component* c = components_[index]) answering[hook].push_back(c);
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    for (size_t hook = 0; hook < answering_.size(); ++hook) {
      answering_[hook].clear();
      for (const Component* c : answering[hook]) answering_[hook].push_back(c->registryIndex_);
    }
    goneComponents_ = 0;
  }
  // Loads come last, so objects destroyed this frame are gone before a new scene wakes.
  ProcessSceneLoads();
}

// Walks the loaded scenes in list order, then the keep-alive scene, until visit returns false;
// go_on carries that stop out of the nested walks. Scenes built but not yet activated are skipped.
void Engine::VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  bool go_on = true;
  auto walkScene = [&](const Scene& scene) {
    for (size_t i = 0; go_on && i < scene.roots_.size(); ++i)
      scene.roots_[i]->gameObject().VisitDepthFirst(includeInactive, [&](const GameObject& go) {
        go_on = visit(go);
        return go_on;
      });
  };
  for (const auto& scene : scenes_) {
    if (!go_on) return;
    if (scene->loaded_) walkScene(*scene);
  }
  if (go_on) walkScene(*keepAlive_);
}

// Returns the first match in walk order, or null. Inactive objects are not found.
GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitObjects(false, [&](const GameObject& go) {
    if (go.CompareTag(tag)) found = const_cast<GameObject*>(&go);
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  VisitObjects(false, [&](const GameObject& go) {
    if (go.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&go));
    return true;
  });
  return out;
}

GameObject* Engine::FindObject(std::string_view name) const {
  GameObject* found = nullptr;
  VisitObjects(false, [&](const GameObject& go) {
    if (go.name() == name) found = const_cast<GameObject*>(&go);
    return found == nullptr;
  });
  return found;
}

// --- scenes ------------------------------------------------------------------------------------

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  out.push_back(keepAlive_.get());
  return out;
}

std::shared_ptr<SceneLoadOperation> Engine::LoadScene(int buildIndex, LoadMode mode) {
  return RequestLoad(buildList_.ByIndex(buildIndex), mode, "build index " + std::to_string(buildIndex));
}

std::shared_ptr<SceneLoadOperation> Engine::LoadScene(std::string_view nameOrPath, LoadMode mode) {
  return RequestLoad(buildList_.ByName(nameOrPath), mode, "'" + std::string(nameOrPath) + "'");
}

// Returns null for a scene outside the build list, so callers must check before using the
// operation. Nothing is built until the end of the frame, which leaves time to clear
// allowSceneActivation or subscribe to completed.
std::shared_ptr<SceneLoadOperation> Engine::RequestLoad(const SceneInfo* info, LoadMode mode, std::string_view what) {
  if (!info) {
    Log().Error("Cannot load scene " + std::string(what) + ": it is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->info_ = info;
  op->mode_ = mode;
  pendingLoads_.push_back(op);
  return op;
}

void Engine::ProcessSceneLoads() {
  // Loads asked for while loading (a scene whose objects load another at once) wait a frame.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (size_t i = 0; i < loads.size(); ++i) {
    auto& op = loads[i];
    if (!op->scene_) {
      // Built now, woken when activation is allowed.
      auto scene = std::make_unique<Scene>(*this, SceneRef{op->info_->buildIndex, op->info_->name, op->info_->path});
      op->scene_ = scene.get();
      scenes_.push_back(std::move(scene));
      building_ = op->scene_;
      if (op->info_->build) op->info_->build(*op->scene_);
      building_ = nullptr;
      op->progress_ = 0.9f;
    }
    if (!op->allowSceneActivation) {
      // The operation keeps its built scene, so later frames skip the build and only ask again
      // whether activation is allowed. Progress stays at 0.9 meanwhile.
      pendingLoads_.push_back(op);
      continue;
    }
    PerformLoad(*op);
  }
}

void Engine::PerformLoad(SceneLoadOperation& op) {
  Scene* next = op.scene_;
  // A copy, since a Single load may free the scene it describes before the event below is raised.
  const SceneRef previous = active_ ? active_->ref() : SceneRef{};
  if (op.mode_ == LoadMode::Single) {
    for (auto& scene : scenes_) {
      if (scene.get() == next || !scene->loaded_) continue;
      while (!scene->roots_.empty()) DestroyNow(scene->roots_.back()->gameObject());
      scene->loaded_ = false;
    }
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) {
      const bool waiting = std::any_of(pendingLoads_.begin(), pendingLoads_.end(),
                                       [&](const auto& p) { return p->scene_ == s.get(); });
      return s.get() != next && !s->loaded_ && !waiting;
    });
    active_ = next;
  }
  // Marked loaded before its objects wake, so their first callbacks can already find one another
  // through the searches.
  next->loaded_ = true;
  // Over the roots as built: a root kept alive by its own OnCreated leaves the list mid-walk, and
  // the root after it must wake all the same.
  const std::vector<Transform*> built = next->roots_;
  for (Transform* root : built) root->gameObject().RefreshActive();
  // Listeners run after the new objects have had their OnCreated and OnEnabled; OnStarted waits
  // for the next frame's RunStarts. An Additive load leaves the active scene as it was and raises
  // no change.
  if (op.mode_ == LoadMode::Single) activeSceneChanged.Raise(previous, next->ref());
  sceneLoaded.Raise(*next);
  op.progress_ = 1;
  op.done_ = true;
  op.completed.Raise(op);
}

// --- modules -----------------------------------------------------------------------------------

void Engine::InstallModule(std::type_index type, std::unique_ptr<Module> module) {
  // Replacing a module keeps its place in modules_, and with it the order of its hooks and of
  // teardown.
  auto it = moduleIndex_.find(type);
  if (it != moduleIndex_.end()) {
    auto pos = std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.get() == it->second; });
    *pos = std::move(module);
    it->second = pos->get();
    return;
  }
  // The raw pointer is stored before the move below empties the unique_ptr.
  moduleIndex_[type] = module.get();
  modules_.push_back(std::move(module));
}

}  // namespace engine
