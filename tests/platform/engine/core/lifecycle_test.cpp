/*
 * Pins down when the engine calls a component's hooks. Most tests attach a recorder that writes
 * each hook to a journal, drive the engine with Step or RunFrames, and compare the journal with
 * the expected order. Created and enabled run at once when an object is active, started waits for
 * the next frame, and destruction waits for the end of a frame. Clearing the journal between the
 * stages keeps each comparison to the hooks of one stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

// Writes every hook it receives to a shared journal.
class Recorder : public Component {
 public:
  // The journal is held by reference, so several recorders can write into one list and their order
  // among each other can be compared as well.
  Recorder(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  // An entry is the id and the hook joined by a colon, such as "a:created".
  void Note(const char* what) { journal_.push_back(id_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string id_;
};

constexpr float kStep = 1.0f / 60.0f;

TEST(Lifecycle, HooksRunInTheDocumentedOrder) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& go = e.CreateObject("car");
  // The object is active, so created and enabled have both run by the time AddComponent returns,
  // without a step.
  go.AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled"}));

  journal.clear();
  e.Step(kStep);  // exactly one fixed step fits in one frame of the fixed length
  EXPECT_EQ(journal, (std::vector<std::string>{"a:started", "a:physics", "a:frame", "a:late"}));

  journal.clear();
  e.Destroy(&go);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  // An object waiting for destruction still gets its full frame. Only after the late hook is it
  // disabled and then destroyed, in that order.
  e.Step(kStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:physics", "a:frame", "a:late", "a:disabled", "a:destroyed"}));
}

TEST(Lifecycle, TemplatePartsAllExistBeforeTheFirstCreatedHook) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  Engine e;
  // Looks for its sibling from within the created hook and reports through a reference, since the
  // test never holds the component itself.
  struct Finder : Component {
    explicit Finder(bool& saw) : saw_(saw) {}
    void OnCreated() override { saw_ = GetComponent<Recorder>() != nullptr; }
    bool& saw_;
  };
  bool sawSibling = false;
  // The finder is added before the recorder on purpose. If each part were woken as soon as it was
  // added, the finder would find no sibling and the flag would stay false.
  Template car("Coupe", [&](GameObject& root) {
    root.AddComponent<Finder>(sawSibling);
    root.AddComponent<Recorder>(journal, "r");
    root.setTag("Player");
  });
  GameObject& copy = e.Instantiate(car, {1, 2, 3});
  EXPECT_TRUE(sawSibling);
  EXPECT_EQ(copy.name(), "Coupe");
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled"}));
}

TEST(Lifecycle, DeactivationDisablesTheSubtreeAndStartWaitsForEnable) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& parent = e.CreateObject("parent");
  GameObject& child = e.CreateObject("child");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Recorder>(journal, "c");
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched by its parent's deactivation. That is why activating the
  // parent alone is enough to bring the child back below.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal.back(), "c:disabled");

  journal.clear();
  e.Step(kStep);
  EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";
  // Enabled runs within this call and started in the step that follows. Created is missing from
  // the expected list because it already ran when the component was added.
  parent.SetActive(true);
  e.Step(kStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:enabled", "c:started", "c:physics", "c:frame", "c:late"}));
}

TEST(Lifecycle, ComponentAddedToInactiveObjectIsCreatedOnFirstActivation) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& go = e.CreateObject("hidden");
  go.SetActive(false);
  auto& r = go.AddComponent<Recorder>(journal, "h");
  EXPECT_TRUE(journal.empty());
  // Disabling the component before its object wakes separates the two hooks: the activation brings
  // created alone, and enabled comes only when the component is switched on.
  r.setEnabled(false);
  go.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:created"}));
  r.setEnabled(true);
  EXPECT_EQ(journal.back(), "h:enabled");
}

TEST(Lifecycle, DestroyedHookRunsOnlyForCreatedComponents) {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  Engine e;
  GameObject& go = e.CreateObject("never woken");
  go.SetActive(false);
  go.AddComponent<Recorder>(journal, "n");
  e.Destroy(&go);
  // The object goes without ever having been active, so neither disabled nor destroyed may be
  // reported: there was no created hook for them to answer.
  e.Step(kStep);
  EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, FrameHooksAreSkippedForComponentsThatDoNotOverrideThem) {
  Engine e;
  struct Plain : Component {};
  GameObject& go = e.CreateObject("plain");
  go.AddComponent<Plain>();
  e.RunFrames(3, kStep);  // the base hooks clear their bit; nothing to assert beyond not crashing
  // Added to the same object after the plain component has already run for three frames, this one
  // must still get each of its own frames.
  struct Counter : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
  };
  auto& counter = go.AddComponent<Counter>();
  e.RunFrames(3, kStep);
  EXPECT_EQ(counter.frames, 3);
}

// After most components went (the registry is swept) and new ones came, the frame hooks reach
// exactly the live components that answer them, in creation order, each once a frame.
TEST(Lifecycle, FrameHooksReachTheLiveComponentsInOrderAfterASweep) {
  Engine e;
  std::vector<std::string> journal;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 100; ++i) {
    objects.push_back(&e.CreateObject("o" + std::to_string(i)));
    // Ten of the hundred objects carry a recorder: 0, 10, 20 and so on up to 90. The plain
    // components fill the registry with entries that answer no frame hook.
    if (i % 10 == 0) objects.back()->AddComponent<Recorder>(journal, std::to_string(i));
    struct Plain : Component {};
    objects.back()->AddComponent<Plain>();
  }
  e.RunFrames(1, kStep);
  // Only 0, 30, 60 and 90 stay. The other 96 objects go, among them six with recorders that must
  // fall silent.
  for (int i = 0; i < 100; ++i)
    if (i % 30 != 0) e.Destroy(objects[static_cast<size_t>(i)]);
  e.RunFrames(1, kStep);  // the destructions, and the sweep at the end of the frame
  e.CreateObject("late").AddComponent<Recorder>(journal, "late");
  // Drops the entries of the earlier frames and the created and enabled hooks of the late
  // recorder, so that the journal holds one frame only.
  journal.clear();
  e.RunFrames(1, kStep);
  // The hooks run phase by phase: each phase goes through all components before the next begins.
  // The late recorder was created last and so comes last in each phase, and it alone still has its
  // started hook to run.
  const std::vector<std::string> expected = {
      "late:started", "0:physics", "30:physics", "60:physics", "90:physics", "late:physics", "0:frame", "30:frame",
      "60:frame",     "90:frame",  "late:frame", "0:late",     "30:late",    "60:late",      "90:late", "late:late"};
  EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, DelayedDestroyUsesScaledTime) {
  Engine e;
  GameObject& go = e.CreateObject("short lived");
  Handle<GameObject> h(&go);
  // The delay counts game time. After 0.4 s the object is still there, the paused second adds
  // nothing, and 0.2 s more brings the total to 0.6 s, past the delay of 0.5.
  e.Destroy(&go, 0.5f);
  e.RunFor(0.4, kStep);
  EXPECT_TRUE(h);
  e.time().setTimeScale(0);
  e.RunFor(1.0, kStep);
  EXPECT_TRUE(h) << "a paused game does not run the clock out";
  e.time().setTimeScale(1);
  e.RunFor(0.2, kStep);
  EXPECT_FALSE(h);
}

}  // namespace

namespace {

TEST(Lifecycle, AComponentWokenOnAParentSeesItsChildrenActive) {
  Engine e;
  struct ChildWatcher : Component {
    // Both flags start false, so a hook that never ran would fail the test just like one that
    // found the child inactive.
    bool childActiveWhenCreated = false, childActiveWhenEnabled = false;
    void OnCreated() override { childActiveWhenCreated = transform().GetChild(0)->gameObject().activeInHierarchy(); }
    void OnEnabled() override { childActiveWhenEnabled = transform().GetChild(0)->gameObject().activeInHierarchy(); }
  };
  ChildWatcher* watcher = nullptr;
  // The watcher is added before its child exists. Its hooks can reach child 0 only because they
  // wait until the whole tree has been built.
  Template car("Car", [&](GameObject& root) {
    watcher = &root.AddComponent<ChildWatcher>();
    // The builder is handed only the root, so it takes the engine to create the wheel in from
    // Engine::Current().
    GameObject& wheel = Engine::Current().CreateObject("Wheel");
    wheel.transform().SetParent(&root.transform(), false);
  });
  e.Instantiate(car);
  EXPECT_TRUE(watcher->childActiveWhenCreated);
  EXPECT_TRUE(watcher->childActiveWhenEnabled);
}

}  // namespace
