/*
 * Checks the vertex data made for drawing, both for the built-in shapes and for meshes given as
 * assets. One table of shapes runs through a single test of counts, bounds, normals and winding,
 * and further tests cover the plane's direction and the texture scale of flat faces. For assets,
 * the tests check which data is kept, which is filled in when missing, and that broken data is
 * refused with a message naming the mesh. The checks share one convention: a triangle is clockwise
 * seen from its front.
 */
#include "backends/gl/mesh_data.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using backends::BuildPrimitive;
using backends::kRoundSegments;
using backends::kSphereRings;
using backends::MeshData;
using engine::Primitive;
using engine::Vec3;

constexpr uint32_t S = kRoundSegments, R = kSphereRings;

struct PrimitiveCase {
  const char* name;
  Primitive primitive;
  size_t vertices;
  size_t indices;
  Vec3 extent;  // half the size of its bounds
  bool closed;  // every normal points away from the centre
};

class PrimitiveMesh : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMesh, HasItsCountsSizeAndOutwardNormals) {
  const PrimitiveCase& c = GetParam();
  const MeshData mesh = BuildPrimitive(c.primitive);
  ASSERT_EQ(mesh.positions.size(), c.vertices);
  ASSERT_EQ(mesh.normals.size(), c.vertices);
  ASSERT_EQ(mesh.uvs.size(), c.vertices);
  ASSERT_EQ(mesh.indices.size(), c.indices);

  // The bounds start inside out, so the first vertex replaces both ends.
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3 p = mesh.positions[i], n = mesh.normals[i];
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    EXPECT_NEAR(n.Length(), 1, 1e-4f) << "normal " << i;
    // The shapes are convex and centred on the origin, so an outward normal leans the same way as
    // its vertex's position. A flat plane runs through the origin, where this product is 0, so it
    // is not marked closed.
    if (c.closed) {
      EXPECT_GT(engine::Dot(n, p), 0) << "normal " << i << " points inwards";
    }
  }
  const Vec3 half = c.extent;
  for (int axis = 0; axis < 3; ++axis) {
    const float h = axis == 0 ? half.x : axis == 1 ? half.y : half.z;
    const float lo = axis == 0 ? low.x : axis == 1 ? low.y : low.z;
    const float hi = axis == 0 ? high.x : axis == 1 ? high.y : high.z;
    EXPECT_NEAR(lo, -h, 1e-4f) << "axis " << axis;
    EXPECT_NEAR(hi, h, 1e-4f) << "axis " << axis;
  }

  // Clockwise seen from the front: each triangle's winding faces the way its corners' normals do.
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], d = mesh.indices[t + 2];
    // Asserted before the indices are used, so a bad one ends the test and does not read past the
    // arrays.
    ASSERT_LT(std::max({a, b, d}), mesh.positions.size());
    // For the corners (0,0,0), (0,0,1), (1,0,1), clockwise from above, this is (0,0,1) x (1,0,1) =
    // (0,1,0): up, towards the viewer.
    const Vec3 facing =
        engine::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[d] - mesh.positions[a]);
    // A shape must leave out the triangles that collapse to a line, such as half of each quad that
    // touches a sphere's pole.
    ASSERT_GT(facing.Length(), 0) << "triangle " << t / 3 << " has no area";
    const Vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[d];
    EXPECT_GT(engine::Dot(facing, normals), 0) << "triangle " << t / 3 << " faces the wrong way";
  }
}

// The counts follow from the shapes. A box has 6 faces of 4 corners and 2 triangles: 24 vertices,
// 36 indices. A sphere has R + 1 rings of S + 1 vertices; its R bands would take 6 * S indices
// each, but the two at the poles take half, leaving 6 * S * (R - 1). A capsule has one ring more.
// A cylinder's caps add S + 2 vertices and 3 * S indices each. A capsule of length 0.4 is shorter
// than its diameter of 1, so it becomes a sphere.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, PrimitiveMesh,
    ::testing::Values(
        PrimitiveCase{"Box", Primitive::Box({2, 1, 4}), 24, 36, {1, 0.5f, 2}, true},
        PrimitiveCase{"Plane", Primitive::Plane(10, 6), 4, 6, {5, 0, 3}, false},
        PrimitiveCase{
            "Sphere", Primitive::Sphere(0.5f), (R + 1) * (S + 1), 6 * S*(R - 1), {0.5f, 0.5f, 0.5f}, true},
        PrimitiveCase{"SquashedSphere",
                      {engine::PrimitiveKind::Sphere, {2, 0.5f, 1}},
                      (R + 1) * (S + 1),
                      6 * S*(R - 1),
                      {1, 0.25f, 0.5f},
                      true},
        PrimitiveCase{"Cylinder",
                      Primitive::Cylinder(0.5f, 3),
                      2 * (S + 1) + 2 * (S + 2),
                      12 * S,
                      {0.5f, 1.5f, 0.5f},
                      true},
        PrimitiveCase{
            "Capsule", Primitive::Capsule(0.5f, 2), (R + 2) * (S + 1), 6 * S* R, {0.5f, 1, 0.5f}, true},
        PrimitiveCase{"ShortCapsuleIsASphere",
                      Primitive::Capsule(0.5f, 0.4f),
                      (R + 1) * (S + 1),
                      6 * S*(R - 1),
                      {0.5f, 0.5f, 0.5f},
                      true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PrimitiveMesh, PlaneFacesUp) {
  for (const Vec3& n : BuildPrimitive(Primitive::Plane(1, 1)).normals) EXPECT_EQ(n, Vec3::Up());
}

// A surface texture tiles by the metre, so on a flat face its coordinates run as far as the corners
// lie apart, whatever the box's size.
TEST(PrimitiveMesh, FlatFacesCarryTextureCoordinatesInMetres) {
  for (const Primitive& primitive : {Primitive::Box({2, 0.5f, 7}), Primitive::Plane(10, 6), Primitive::Box({30, 12, 1})}) {
    const MeshData mesh = BuildPrimitive(primitive);
    for (size_t t = 0; t < mesh.indices.size(); t += 3)
      for (size_t k = 0; k < 3; ++k) {
        // The modulo closes the triangle, pairing the third corner with the first. Only lengths
        // are compared, so a face may turn or shift its texture but not stretch it.
        const uint32_t a = mesh.indices[t + k], b = mesh.indices[t + (k + 1) % 3];
        EXPECT_NEAR((mesh.uvs[a] - mesh.uvs[b]).Length(), engine::Distance(mesh.positions[a], mesh.positions[b]), 1e-4f)
            << "triangle " << t / 3 << " of a primitive " << primitive.size.x << " wide";
      }
  }
}

TEST(MeshAsset, KeepsGivenNormalsAndWorksOutMissingOnes) {
  // A unit square on the ground, wound clockwise from above, so normals worked out from its
  // triangles must point up.
  const std::vector<Vec3> quad{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  const std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3};
  std::string error;

  const auto worked = backends::BuildFromMesh(engine::Mesh("floor", quad, triangles), error);
  ASSERT_TRUE(worked) << error;
  for (const Vec3& n : worked->normals) EXPECT_NEAR(engine::Distance(n, Vec3::Up()), 0, 1e-6f);

  // Deliberately neither unit length nor the way the faces point: recomputed normals would come
  // out as up, and untouched ones would keep their length of 2.
  const std::vector<Vec3> given(4, Vec3{0, 0, -2});
  const auto kept = backends::BuildFromMesh(engine::Mesh("sign", quad, triangles, given), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->normals[2], (Vec3{0, 0, -1})) << "given normals are kept, at unit length";
  EXPECT_EQ(kept->indices, triangles);
  EXPECT_EQ(kept->uvs, std::vector<engine::Vec2>(4)) << "no texture coordinates given: all at 0";

  const std::vector<engine::Vec2> uvs{{0, 0}, {0, 3}, {2, 3}, {2, 0}};
  const auto mapped = backends::BuildFromMesh(engine::Mesh("road", quad, triangles, {}, uvs), error);
  ASSERT_TRUE(mapped) << error;
  EXPECT_EQ(mapped->uvs, uvs);
}

TEST(MeshAsset, BrokenDataIsRefusedWithItsName) {
  const std::vector<Vec3> three{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  struct Case {
    engine::Mesh mesh;
    const char* says;
  };
  // Each mesh breaks one rule: two indices make no whole triangle, index 3 is past the last of
  // three vertices, and normals or texture coordinates, when given, must match the vertices in
  // number.
  const Case cases[] = {
      {engine::Mesh("ramp", three, {0, 1}), "not a multiple of 3"},
      {engine::Mesh("ramp", three, {0, 1, 3}), "names vertex 3 but has only 3"},
      {engine::Mesh("ramp", three, {0, 1, 2}, {Vec3::Up()}), "1 normals for 3 vertices"},
      {engine::Mesh("ramp", three, {0, 1, 2}, {}, {{0, 0}, {1, 1}}), "2 texture coordinates for 3 vertices"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(backends::BuildFromMesh(c.mesh, error));
    EXPECT_NE(error.find("mesh 'ramp'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
