/*
 * Checks how references to engine objects behave when their targets go away. A handle stays valid
 * until the end of the frame in which its target is destroyed and reads empty after that, so the
 * tests call Destroy, then Step, then look again. Reaching through an empty handle ends the
 * process. The scene singleton looks its instance up among active objects, keeps the answer, and
 * finds another once that one is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

struct Marker : Component {};

class Manager : public Component, public SceneSingleton<Manager> {};

TEST(Handle, ReadsEmptyOnceTheTargetIsDestroyed) {
  Engine e;
  GameObject& go = e.CreateObject("target");
  Marker& m = go.AddComponent<Marker>();
  Handle<GameObject> object(&go);
  Handle<Marker> component(&m);
  // A handle to a derived component converts to one of its base, and the copy must go empty
  // together with the handle it came from.
  Handle<Component> base = component;
  EXPECT_EQ(object.get(), &go);
  EXPECT_EQ(base.get(), &m);

  e.Destroy(&go);
  EXPECT_TRUE(object) << "still there until the end of the frame";
  EXPECT_TRUE(go.destroyPending());
  e.Step(1.0f / 60);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_EQ(component.get(), nullptr);
}

// Not an assertion: the release and sanitizer builds stop here too, with the error line.
TEST(HandleDeathTest, ReachingThroughAnEmptyHandleLogsAndStopsEveryBuild) {
  Engine e;
  GameObject& go = e.CreateObject("target");
  Handle<Marker> component(&go.AddComponent<Marker>());
  e.Destroy(&go);
  e.Step(1.0f / 60);
  // A death check runs its statement in a child process, so the engine here survives the first
  // check and the second form of access can be tried on the same handle.
  EXPECT_DEATH(component->objectName(), "Handle used after its target was destroyed");
  EXPECT_DEATH((void)*component, "Handle used after its target was destroyed");
}

TEST(Handle, ChildrenGoWithTheirParentAndComponentsAlone) {
  Engine e;
  GameObject& parent = e.CreateObject("parent");
  GameObject& child = e.CreateObject("child");
  child.transform().SetParent(&parent.transform());
  Marker& kept = parent.AddComponent<Marker>();
  Marker& dropped = child.AddComponent<Marker>();
  Handle<Marker> keptHandle(&kept), droppedHandle(&dropped);
  Handle<GameObject> childHandle(&child);

  // Destroying a component removes it from its object but leaves the object alive. Destroying the
  // parent further down takes the child and the components with it.
  e.Destroy(&dropped);
  e.Step(1.0f / 60);
  EXPECT_FALSE(droppedHandle);
  EXPECT_TRUE(childHandle);
  EXPECT_EQ(child.GetComponent<Marker>(), nullptr);

  e.Destroy(&parent);
  e.Step(1.0f / 60);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(keptHandle);
}

TEST(SceneSingletonInstance, FindsTheFirstActiveInstanceAndANewOneAfterDestruction) {
  Engine e;
  EXPECT_EQ(Manager::Instance(), nullptr);
  GameObject& inactive = e.CreateObject("inactive");
  // This manager is made first, so a lookup that ignored the active state would return it instead
  // of the one on "first".
  inactive.SetActive(false);
  inactive.AddComponent<Manager>();
  GameObject& first = e.CreateObject("first");
  Manager& a = first.AddComponent<Manager>();
  GameObject& second = e.CreateObject("second");
  Manager& b = second.AddComponent<Manager>();

  EXPECT_EQ(Manager::Instance(), &a);
  EXPECT_EQ(Manager::Instance(), &a) << "cached";
  e.Destroy(&first);
  e.Step(1.0f / 60);
  // The stored answer pointed at the destroyed instance. The new lookup must skip the inactive
  // manager again and reach the second one.
  EXPECT_EQ(Manager::Instance(), &b);
}

}  // namespace
