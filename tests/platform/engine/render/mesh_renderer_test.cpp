/*
 * Covers how renderers share materials. Two cars start with the same Material object; asking a
 * renderer for material() gives it a private copy that it then draws with, while sharedMaterial()
 * returns whatever it currently uses without copying. Tests compare pointers to tell sharing from
 * copying, and values to show what a copy took over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

class CarPaint : public ::testing::Test {
 protected:
  CarPaint() {
    paint->setColor(Color::Blue());
    paint->SetFloat("_Metallic", 0.5f);
    paint->SetTexture("_MainTex", "decals/stripes");
  }
  Engine e;
  // `e` and `paint` must be declared before the cars, whose initialisers use both. The constructor
  // body then sets the paint up after the cars already hold it, which works because they share the
  // object.
  std::shared_ptr<Material> paint = std::make_shared<Material>("Paint", "Car");
  MeshRenderer& carA = e.CreateObject("carA").AddComponent<MeshRenderer>(Primitive::Box({2, 1, 4}), paint);
  MeshRenderer& carB = e.CreateObject("carB").AddComponent<MeshRenderer>(Primitive::Box({2, 1, 4}), paint);
};

TEST_F(CarPaint, MaterialIsThisRenderersOwnCopy) {
  const std::shared_ptr<Material> mine = carA.material();
  ASSERT_NE(mine, paint);
  EXPECT_EQ(mine->name(), "Paint");
  EXPECT_EQ(mine->shaderName(), "Car");
  EXPECT_EQ(mine->GetFloat("_Metallic"), 0.5f);
  EXPECT_EQ(mine->mainTexture(), "decals/stripes");

  mine->setColor(Color::Red());
  mine->SetFloat("_Metallic", 1);
  EXPECT_EQ(paint->color(), Color::Blue());
  EXPECT_EQ(paint->GetFloat("_Metallic"), 0.5f);
  EXPECT_EQ(carB.sharedMaterial(), paint);
  // From now on the renderer draws with its copy, and asking again gives the same copy.
  EXPECT_EQ(carA.sharedMaterial(), mine);
  EXPECT_EQ(carA.material(), mine);
}

TEST_F(CarPaint, EditingTheSharedMaterialRepaintsEveryCarStillUsingIt) {
  // Called for its side effect: carA gets its copy while the paint is still blue, so the later
  // change to green reaches only carB.
  carA.material();
  paint->setColor(Color::Green());
  EXPECT_EQ(carB.sharedMaterial()->color(), Color::Green());
  EXPECT_EQ(carA.material()->color(), Color::Blue());
}

TEST_F(CarPaint, NewSharedMaterialsAreCopiedAgainOnTheirFirstUse) {
  // Holding on to the old copy keeps its memory in use, so a new copy cannot turn up at the same
  // address and confuse the comparison below.
  const std::shared_ptr<Material> firstCopy = carA.material();
  auto glass = std::make_shared<Material>("Glass");
  carA.setSharedMaterials({paint, glass, nullptr});
  EXPECT_EQ(carA.sharedMaterial(), paint);

  const auto& copies = carA.materials();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NE(copies[0], paint);
  EXPECT_NE(copies[0], firstCopy);
  EXPECT_NE(copies[1], glass);
  EXPECT_EQ(copies[1]->name(), "Glass");
  ASSERT_NE(copies[2], nullptr);  // an empty slot gets a plain material rather than a crash
}

TEST(MeshRenderer, MaterialOnARendererWithoutOneIsAPlainDefault) {
  Engine e;
  MeshRenderer& r = e.CreateObject("ground").AddComponent<MeshRenderer>(Primitive::Plane(100, 100));
  // Must be checked before material() is called, since that call gives the renderer a material.
  EXPECT_EQ(r.sharedMaterial(), nullptr);
  ASSERT_NE(r.material(), nullptr);
  EXPECT_EQ(r.material()->color(), Color::White());
  // A renderer built from a Primitive has no mesh object to return.
  EXPECT_EQ(r.mesh(), nullptr);
}

TEST(Material, MissingPropertiesReadAsDefaultsAndAreReportedAbsent) {
  Material sky("Sky", "Skybox/Procedural");
  sky.SetFloat("_Exposure", 1.3f);
  EXPECT_TRUE(sky.HasProperty("_Exposure"));
  // Reported present although this test never set it, unlike _Rotation, which reads as 0 but
  // counts as absent.
  EXPECT_TRUE(sky.HasProperty("_Color"));
  EXPECT_FALSE(sky.HasProperty("_Rotation"));
  EXPECT_EQ(sky.GetFloat("_Rotation"), 0.0f);
  EXPECT_EQ(sky.GetTexture("_MainTex"), "");
}

}  // namespace
