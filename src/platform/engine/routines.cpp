/*
 * Runs coroutines as records in a list. Start takes over the coroutine frame and runs it to its
 * first wait; the awaitables write into the record what to wait for, and two passes, one for
 * frames and one for physics steps, resume the records whose wait is over. Finish marks a record
 * done and removes its id, which is what a waiting parent looks for. During the run records are
 * deleted only by Sweep, held back while passDepth_ is above zero so the passes can keep
 * references to them.
 */
#include "platform/engine/routines.hpp"

#include <exception>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"

namespace engine {

namespace {
RoutineRecord& RecordOf(Routine::Handle h) { return *h.promise().record; }
Routines& SchedulerOf(Routine::Handle h) { return *h.promise().record->scheduler; }
}  // namespace

// Returning normally lets the coroutine reach its final suspend, so Resume sees it as done and a
// parent waiting for it carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string owner = record && record->owner ? record->owner->objectName() : std::string("engine");
  Log().Error("Routine on " + owner + " stopped: " + what);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineRecord& self = RecordOf(parent);
  // The child takes the parent's owner, so StopAll on that owner ends both.
  const RoutineHandle child_handle = SchedulerOf(parent).Start(std::move(*child), self.owner);
  if (!child_handle) return false;  // finished at once: carry on without waiting
  self.wait = WaitKind::Child;
  self.child = child_handle.id;
  return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& r = RecordOf(h);
  r.wait = WaitKind::Frame;
  r.afterCount = SchedulerOf(h).time().frameCount();
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
  auto& r = RecordOf(h);
  r.wait = WaitKind::PhysicsStep;
  r.afterCount = SchedulerOf(h).time().physicsStepCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& r = RecordOf(h);
  r.wait = WaitKind::ScaledTime;
  // The frame count rules out waking in the current frame, even for a wait of 0 seconds. At time
  // 2.0, WaitSeconds{0.5} sets until to 2.5 and resumes in the first later frame whose time is 2.5
  // or more.
  r.afterCount = SchedulerOf(h).time().frameCount();
  r.until = SchedulerOf(h).time().time() + seconds;
}

void WaitUnscaledSeconds::await_suspend(Routine::Handle h) const {
  auto& r = RecordOf(h);
  r.wait = WaitKind::UnscaledTime;
  r.afterCount = SchedulerOf(h).time().frameCount();
  r.until = SchedulerOf(h).time().unscaledTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& r = RecordOf(h);
  r.wait = WaitKind::Condition;
  r.afterCount = SchedulerOf(h).time().frameCount();
  r.condition = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
  WaitUntil until{[p = std::move(predicate)] { return !p(); }};
  until.await_suspend(h);
}

void OperationAwaiter::await_suspend(Routine::Handle h) {
  WaitUntil until{[op = operation] { return op->isDone(); }};
  until.await_suspend(h);
}

Routines::~Routines() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

RoutineHandle Routines::Start(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto record = std::make_unique<RoutineRecord>();
  record->id = ++nextId_;
  record->handle = h;
  record->owner = owner;
  record->scheduler = this;
  // Set before the first resume, because await_suspend reaches the record and the scheduler
  // through the promise.
  h.promise().record = record.get();
  RoutineRecord& r = *record;
  records_.push_back(std::move(record));
  const uint64_t id = r.id;
  byId_[id] = &r;
  Resume(r);
  // A routine that ended at once may have been swept away with its record already.
  return byId_.contains(id) ? RoutineHandle{id} : RoutineHandle{};
}

void Routines::Resume(RoutineRecord& r) {
  // Cleared before resuming, because the next co_await fills the wait in again; clearing
  // afterwards would wipe the new one.
  r.wait = WaitKind::None;
  r.condition = nullptr;
  r.running = true;
  r.handle.resume();
  r.running = false;
  // The last use of r here, since Finish may sweep the record away.
  if (r.handle.done()) Finish(r);
}

void Routines::Finish(RoutineRecord& r) {
  if (r.done) return;
  r.done = true;
  ++finished_;
  byId_.erase(r.id);
  // A routine that stops itself is still on the stack; its frame goes in the next sweep.
  if (!r.running && r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
  if (passDepth_ == 0) Sweep();
}

// Ends only this routine: a child it was waiting for runs on. An unknown or already ended id does
// nothing.
void Routines::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it != byId_.end()) Finish(*it->second);
}

void Routines::StopAll(const Component* owner) {
  ++passDepth_;  // no sweep while walking the list
  for (auto& r : records_)
    if (!r->done && r->owner == owner) Finish(*r);
  if (--passDepth_ == 0 && finished_ > 0) Sweep();
}

bool Routines::IsRunning(RoutineHandle handle) const { return byId_.count(handle.id) != 0; }

void Routines::ResumeAfterFrame() {
  ++passDepth_;
  const int64_t frame = time_.frameCount();
  const double now = time_.time();
  const double unscaledNow = time_.unscaledTime();
  // Routines started during this pass wait for the next one: only the records present now run.
  const size_t count = records_.size();
  // Walks by index, as a resumed routine may start others and grow the vector; the reference holds
  // because each record sits behind its own pointer.
  for (size_t i = 0; i < count; ++i) {
    RoutineRecord& r = *records_[i];
    if (r.done || r.running || frame <= r.afterCount) continue;
    bool ready = false;
    switch (r.wait) {
      case WaitKind::Frame: ready = true; break;
      case WaitKind::ScaledTime: ready = now >= r.until; break;
      case WaitKind::UnscaledTime: ready = unscaledNow >= r.until; break;
      case WaitKind::Condition: ready = r.condition(); break;
      case WaitKind::Child: ready = byId_.count(r.child) == 0; break;
      case WaitKind::None:
      case WaitKind::PhysicsStep: break;
    }
    // The condition may have stopped the routine (or its owner).
    if (ready && !r.done) Resume(r);
  }
  --passDepth_;
  if (passDepth_ == 0 && finished_ > 0) Sweep();
}

void Routines::ResumeAfterPhysicsStep() {
  ++passDepth_;
  const int64_t step = time_.physicsStepCount();
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineRecord& r = *records_[i];
    if (!r.done && !r.running && r.wait == WaitKind::PhysicsStep && step > r.afterCount) Resume(r);
  }
  --passDepth_;
  if (passDepth_ == 0 && finished_ > 0) Sweep();
}

void Routines::Sweep() {
  std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& r) {
    if (!r->done || r->running) return false;
    if (r->handle) r->handle.destroy();
    return true;
  });
  finished_ = 0;
  // Routines that stopped themselves and are still running stay in the list; counting them again
  // makes the end of a later pass sweep them.
  for (const auto& r : records_) finished_ += r->done;
}

}  // namespace engine
