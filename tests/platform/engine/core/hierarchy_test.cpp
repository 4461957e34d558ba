/*
 * Checks component lookups, tags, messages and parenting on a small tree of objects, then the
 * placement and rotation maths of transforms. The fixture builds the tree drawn below afresh for
 * each of its tests. Its Named components carry short ids, so a lookup's result can be compared as
 * an ordered list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

struct Named : Component {
  std::string id;
  explicit Named(std::string i) : id(std::move(i)) {}
};

// root
// ├── a (Named a1, a2)
// │   └── a-child (inactive, Named ac)
// └── b
//     └── b-child (Named bc)
class HierarchyTest : public ::testing::Test {
 protected:
  HierarchyTest() {
    // Siblings keep the order in which they were attached, so a has to be made before b for the
    // expected lists to hold.
    root = &Make("root", nullptr);
    a = &Make("a", root);
    aChild = &Make("a-child", a);
    b = &Make("b", root);
    bChild = &Make("b-child", b);
    a->AddComponent<Named>("a1");
    a->AddComponent<Named>("a2");
    aChild->AddComponent<Named>("ac");
    aChild->SetActive(false);
    bChild->AddComponent<Named>("bc");
  }
  GameObject& Make(const char* name, GameObject* parent) {
    GameObject& go = e.CreateObject(name);
    // Without a parent the object stays at the top of the scene.
    if (parent) go.transform().SetParent(&parent->transform());
    return go;
  }
  static std::vector<std::string> Ids(const std::vector<Named*>& list) {
    std::vector<std::string> out;
    for (auto* n : list) out.push_back(n->id);
    return out;
  }
  // Declared below the constructor but initialised before its body runs, so Make can already use
  // it there.
  Engine e;
  GameObject *root, *a, *aChild, *b, *bChild;
};

TEST_F(HierarchyTest, ChildLookupsAreDepthFirstInHierarchyOrder) {
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Named>()), (std::vector<std::string>{"a1", "a2", "bc"}));
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Named>(true)), (std::vector<std::string>{"a1", "a2", "ac", "bc"}));
  EXPECT_EQ(b->GetComponentInChildren<Named>()->id, "bc");
  EXPECT_EQ(aChild->GetComponentInChildren<Named>(), nullptr) << "an inactive object is skipped, itself included";
  EXPECT_EQ(aChild->GetComponentInChildren<Named>(true)->id, "ac");

  // Moves b ahead of a, which puts bc first: the order follows the siblings' places, not creation.
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Named>()), (std::vector<std::string>{"bc", "a1", "a2"}));
}

TEST_F(HierarchyTest, ParentSceneAndTagLookups) {
  // The search upwards begins at the object itself, so bChild finds its own component; the bare
  // leaf below has to climb one level.
  EXPECT_EQ(bChild->GetComponentInParent<Named>()->id, "bc");
  GameObject& leaf = Make("leaf", bChild);
  EXPECT_EQ(leaf.GetComponentInParent<Named>()->id, "bc");
  EXPECT_EQ(e.FindFirst<Named>()->id, "a1");
  EXPECT_EQ(Ids(e.FindAll<Named>(true)), (std::vector<std::string>{"a1", "a2", "ac", "bc"}));

  aChild->setTag("Player");
  EXPECT_EQ(e.FindWithTag("Player"), nullptr) << "tag lookups see active objects only";
  bChild->setTag("Player");
  EXPECT_EQ(e.FindWithTag("Player"), bChild);
  // Two objects carry the tag by now, but aChild is inactive and isn't counted.
  EXPECT_EQ(e.FindAllWithTag("Player").size(), 1u);
}

TEST_F(HierarchyTest, MessagesReachEveryActiveAnsweringComponentBelow) {
  std::vector<std::string> heard;
  // Inactive objects are included here so that ac has an answer registered too. Its silence below
  // then comes from being inactive, not from having nothing to call.
  for (Named* n : root->GetComponentsInChildren<Named>(true))
    n->AnswerMessage("Animate", [&heard, n] { heard.push_back(n->id); });
  root->GetComponentsInChildren<Named>()[1]->setEnabled(false);  // a2
  root->BroadcastMessage("Animate");
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "bc"}));
  heard.clear();
  root->BroadcastMessage("Unknown");
  // Reaches a's own components: a1 answers, and a2 is still disabled.
  a->SendMessage("Animate");
  EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
}

TEST_F(HierarchyTest, ACycleIsRefused) {
  LogCapture capture;
  // bChild lies below root, so this would close a loop. The call logs an error and leaves root
  // without a parent.
  root->transform().SetParent(&bChild->transform());
  EXPECT_EQ(root->transform().parent(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "own descendant"));
}

TEST(Transform, WorldAndLocalPlacementFollowTheParent) {
  Engine e;
  GameObject& parent = e.CreateObject("parent");
  GameObject& child = e.CreateObject("child");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(Quat::Euler(0, 90, 0));
  parent.transform().setLocalScale({2, 2, 2});
  // With false the child's local values are kept, not its place in the world.
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition({0, 0, 1});

  // Local (0, 0, 1) is scaled to 2, turned onto +x and moved by the parent's 10, which gives x =
  // 12.
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);  // forward of a turn of 90 degrees about y is +x, scaled by 2
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(child.transform().forward().x, 1, 1e-4);

  // With true the world placement is kept, so the parent's scale of 2 moves into the child's local
  // scale.
  child.transform().SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 12, 1e-4);
  EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4);

  child.transform().setPosition({3, 4, 5});
  child.transform().SetParent(&parent.transform(), true);
  const Vec3 back = child.transform().position();
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 4, 1e-4);
  EXPECT_NEAR(back.z, 5, 1e-4);
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 300}, {350, 10, 5}};
  for (const Vec3& c : cases) {
    const Vec3 back = Quat::Euler(c).EulerAngles();
    // Compares the rotations, not the angles, because different triples can describe the same
    // turn, such as 350 and -10 degrees.
    EXPECT_LT(Angle(Quat::Euler(back), Quat::Euler(c)), 0.01f) << c.x << " " << c.y << " " << c.z;
  }
  EXPECT_NEAR(Quat::Euler(0, 90, 0).EulerAngles().y, 90, 1e-3);
}

}  // namespace
