/*
 * Checks how coroutine routines owned by a component start, wait, resume and end. StartRoutine
 * runs the body up to its first wait, and later steps resume it once that wait is met. A routine
 * is gone when it returns, throws, is stopped, or its object is deactivated or destroyed; tests
 * see this through its handle, the engine's routine count or the marks the body leaves behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Host : Component {
  std::vector<std::string> log;
  int frames = 0;
  void OnFrame() override { ++frames; }
};

TEST(Routines, RunToTheFirstWaitAtOnceAndResumeAfterTheNextFrame) {
  Engine e;
  Host& host = e.CreateObject("host").AddComponent<Host>();
  // Captures nothing and takes the host as a parameter: a coroutine keeps its parameters in its
  // own frame, while captures live in the lambda object, which would have to outlive it.
  auto body = [](Host& h) -> Routine {
    h.log.push_back("start");
    co_await NextFrame{};
    h.log.push_back("frame " + std::to_string(h.frames));
    co_await NextFrame{};
    h.log.push_back("frame " + std::to_string(h.frames));
  };
  RoutineHandle handle = host.StartRoutine(body(host));
  EXPECT_EQ(host.log, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(e.routines().IsRunning(handle));
  e.Step(kStep);
  e.Step(kStep);
  // The host's OnFrame has already counted the frame when the routine resumes, hence "frame 1" and
  // not "frame 0".
  EXPECT_EQ(host.log, (std::vector<std::string>{"start", "frame 1", "frame 2"}));
  EXPECT_FALSE(e.routines().IsRunning(handle));
}

// Its record goes in the sweep its own end starts (a read of it afterwards shows in sanitised builds).
TEST(Routines, ARoutineThatEndsWithoutWaitingGivesAnEmptyHandle) {
  Engine e;
  Host& host = e.CreateObject("host").AddComponent<Host>();
  auto body = [](Host& h) -> Routine {
    h.log.push_back("ran");
    co_return;
  };
  const RoutineHandle first = host.StartRoutine(body(host));
  const RoutineHandle second = host.StartRoutine(body(host));
  // The body finished inside StartRoutine, so there is nothing left to refer to.
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(host.log, (std::vector<std::string>{"ran", "ran"}));
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileUnscaledWaitsRun) {
  Engine e;
  Host& host = e.CreateObject("host").AddComponent<Host>();
  bool scaledDone = false, unscaledDone = false;
  auto scaled = [](bool& done) -> Routine {
    co_await WaitSeconds{1.0f};
    done = true;
  };
  auto unscaled = [](bool& done) -> Routine {
    co_await WaitUnscaledSeconds{1.0f};
    done = true;
  };
  host.StartRoutine(scaled(scaledDone));
  host.StartRoutine(unscaled(unscaledDone));
  e.time().setTimeScale(0);
  e.RunFor(2.0, kStep);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(unscaledDone);
  e.time().setTimeScale(2);
  // 0.45 s at scale 2 is 0.9 scaled seconds, short of 1; the next 0.1 s brings it to 1.1.
  e.RunFor(0.45, kStep);
  EXPECT_FALSE(scaledDone);
  e.RunFor(0.1, kStep);
  EXPECT_TRUE(scaledDone) << "one scaled second is half a second at time scale 2";
}

TEST(Routines, ConditionPhysicsStepAndChildRoutines) {
  Engine e;
  Host& host = e.CreateObject("host").AddComponent<Host>();
  int flag = 0;
  std::vector<std::string> order;
  auto child = [](std::vector<std::string>& o) -> Routine {
    co_await NextPhysicsStep{};
    o.push_back("child after step");
  };
  // Captures flag by reference, so this lambda has to stay alive while its routine runs, as a
  // named local does here.
  auto parent = [&](std::vector<std::string>& o) -> Routine {
    co_await WaitUntil{[&] { return flag == 3; }};
    o.push_back("condition");
    // Suspends the parent until the child has ended, which is why the child's entry comes first.
    co_await child(o);
    o.push_back("parent after child");
  };
  host.StartRoutine(parent(order));
  e.RunFrames(2, kStep);
  EXPECT_TRUE(order.empty());
  flag = 3;
  // Gives the condition, the child's physics step and the parent's return more than one frame to
  // happen in.
  e.RunFrames(4, kStep);
  EXPECT_EQ(order, (std::vector<std::string>{"condition", "child after step", "parent after child"}));
}

TEST(Routines, EndWithTheirOwnersObjectAndCanBeStopped) {
  Engine e;
  GameObject& go = e.CreateObject("host");
  Host& host = go.AddComponent<Host>();
  int ticks = 0;
  auto forever = [](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame{};
    }
  };
  RoutineHandle a = host.StartRoutine(forever(ticks));
  e.RunFrames(3, kStep);
  // One tick at the start, before any frame, and one for each of the three frames.
  EXPECT_EQ(ticks, 4);
  host.StopRoutine(a);
  e.RunFrames(3, kStep);
  EXPECT_EQ(ticks, 4);

  // Starting adds the fifth tick at once; deactivating the object then ends the routine before it
  // can add another.
  host.StartRoutine(forever(ticks));
  go.SetActive(false);
  e.RunFrames(3, kStep);
  EXPECT_EQ(ticks, 5) << "deactivating the object ends its routines";
  go.SetActive(true);
  for (int i = 0; i < 3; ++i) host.StartRoutine(forever(ticks));  // several per owner
  e.Destroy(&go);
  e.RunFrames(3, kStep);
  EXPECT_EQ(e.routines().count(), 0u);

  LogCapture capture;
  GameObject& off = e.CreateObject("off");
  off.SetActive(false);
  // The routine is refused on an inactive object: the handle is empty and the warning names the
  // object.
  EXPECT_FALSE(off.AddComponent<Host>().StartRoutine(forever(ticks)));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "off is inactive"));
}

TEST(Routines, BackgroundWorkResumesOnTheMainThreadWithItsResult) {
  Engine e;
  Host& host = e.CreateObject("host").AddComponent<Host>();
  std::atomic<bool> release{false};
  int result = 0;
  const auto mainThread = std::this_thread::get_id();
  bool resumedOnMain = false;
  auto body = [&]() -> Routine {
    // The job spins until release is set, so result still being 0 after two frames shows that
    // stepping doesn't wait for it.
    result = co_await RunInBackground([&] {
      while (!release) std::this_thread::yield();
      return 42;
    });
    resumedOnMain = std::this_thread::get_id() == mainThread;
  };
  host.StartRoutine(body());
  e.RunFrames(2, kStep);
  EXPECT_EQ(result, 0);
  release = true;
  // The job runs in real time, so the loop sleeps between steps and gives up after 10 s, leaving
  // the checks below to fail.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (result == 0 && std::chrono::steady_clock::now() < deadline) {
    e.Step(kStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(resumedOnMain);
}

TEST(Routines, AnExceptionEndsOnlyThatRoutineWithALogLine) {
  Engine e;
  LogCapture capture;
  Host& host = e.CreateObject("thrower").AddComponent<Host>();
  auto body = []() -> Routine {
    // Waiting first makes the exception come out while the engine resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  host.StartRoutine(body());
  e.RunFrames(2, kStep);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine on thrower stopped: boom"));
  EXPECT_EQ(e.routines().count(), 0u);
}

}  // namespace
