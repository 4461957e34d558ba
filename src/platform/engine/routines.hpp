#pragma once
// The scheduler behind routines: keeps every running routine with what it waits for and resumes
// it at the right point of the frame loop.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/routine.hpp"

namespace engine {

class Time;

class Routines {
 public:
  explicit Routines(const Time& time) : time_(time) {}
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // Runs the routine up to its first wait. Returns an empty handle if it finished at once.
  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t count() const { return byId_.size(); }

  // The frame loop's two resume points.
  void ResumeAfterFrame();
  void ResumeAfterPhysicsStep();

  const Time& time() const { return time_; }

 private:
  void Resume(RoutineRecord& record);
  void Finish(RoutineRecord& record);
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::unordered_map<uint64_t, RoutineRecord*> byId_;
  uint64_t nextId_ = 0;
  size_t finished_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
