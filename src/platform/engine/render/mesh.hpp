#pragma once
// Shapes a renderer can draw: a mesh asset (vertices and triangles), or a primitive the backend
// builds itself from a kind and its measurements.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/asset.hpp"
#include "platform/engine/math.hpp"

namespace engine {

class Mesh final : public Asset {
 public:
  Mesh(std::string name, std::vector<Vec3> vertices, std::vector<uint32_t> triangles,
       std::vector<Vec3> normals = {}, std::vector<Vec2> uvs = {})
      : name_(std::move(name)),
        vertices_(std::move(vertices)),
        triangles_(std::move(triangles)),
        normals_(std::move(normals)),
        uvs_(std::move(uvs)) {}

  const std::string& name() const { return name_; }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  // Three vertex indices per triangle, clockwise seen from the front.
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  // One per vertex, or empty for the backend to work out.
  const std::vector<Vec3>& normals() const { return normals_; }
  // Texture coordinates in metres across the surface, one per vertex, or empty: a surface texture
  // repeats along them (texture.hpp).
  const std::vector<Vec2>& uvs() const { return uvs_; }

 private:
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
};

enum class PrimitiveKind { Box, Cylinder, Sphere, Plane, Capsule };

// A primitive centred on its object. `size` is the extent along each local axis: a box's sides,
// a sphere's diameter, a cylinder's or capsule's diameter (x, z) and height (y), a plane's width
// (x) and depth (z).
struct Primitive {
  PrimitiveKind kind = PrimitiveKind::Box;
  Vec3 size = Vec3::One();

  static Primitive Box(Vec3 sides) { return {PrimitiveKind::Box, sides}; }
  static Primitive Sphere(float radius) { return {PrimitiveKind::Sphere, Vec3::One() * (2 * radius)}; }
  static Primitive Cylinder(float radius, float height) {
    return {PrimitiveKind::Cylinder, {2 * radius, height, 2 * radius}};
  }
  static Primitive Capsule(float radius, float height) {
    return {PrimitiveKind::Capsule, {2 * radius, height, 2 * radius}};
  }
  static Primitive Plane(float width, float depth) { return {PrimitiveKind::Plane, {width, 0, depth}}; }
  bool operator==(const Primitive&) const = default;
};

}  // namespace engine
