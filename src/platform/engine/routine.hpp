#pragma once
// Routines: work spread over frames, written as C++20 coroutines and resumed by the frame loop on
// the main thread. A routine runs at once up to its first wait, then resumes:
//   co_await NextFrame{}               after the next frame's frame callbacks
//   co_await NextPhysicsStep{}         after the next physics step
//   co_await WaitSeconds{s}            once s seconds of scaled time have passed (never at scale 0)
//   co_await WaitUnscaledSeconds{s}    once s seconds of unscaled time have passed
//   co_await WaitUntil{predicate}      at the first frame the predicate holds
//   co_await RunInBackground(fn)       when fn, run on a worker thread, has returned; yields fn's result
//   co_await operation                 when an AsyncOperation (a scene load, a web request) is done
//   co_await OtherRoutine()            when that routine, started with the same owner, has ended
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Routines;
struct RoutineRecord;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another routine starts it and waits for its end.
  struct ChildAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

 private:
  Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Frame, PhysicsStep, ScaledTime, UnscaledTime, Condition, Child };

struct RoutineRecord {
  uint64_t id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  Routines* scheduler = nullptr;
  WaitKind wait = WaitKind::None;
  int64_t afterCount = 0;  // frame or physics step count the wait must pass
  double until = 0;        // time a timed wait ends
  std::function<bool()> condition;
  uint64_t child = 0;
  bool running = false;
  bool done = false;
};

// Awaitables. Each fills in the waiting record of the routine that awaits it.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUnscaledSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Work that finishes later: a background scene load, a web request. Routines can await it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

struct OperationAwaiter {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const { return !operation || operation->isDone(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op>
OperationAwaiter operator co_await(const std::shared_ptr<Op>& op) {
  return OperationAwaiter{op};
}

template <class R>
struct BackgroundAwaiter {
  std::function<R()> work;
  std::future<R> future;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    future = std::async(std::launch::async, std::move(work));
    auto* f = &future;
    WaitUntil wait{[f] { return f->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    wait.await_suspend(h);
  }
  R await_resume() { return future.get(); }
};
template <class F>
auto RunInBackground(F work) {
  using R = std::invoke_result_t<F>;
  return BackgroundAwaiter<R>{std::function<R()>(std::move(work)), {}};
}

}  // namespace engine
