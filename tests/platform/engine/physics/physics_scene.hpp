#pragma once
// Small builders shared by the physics tests: grounds, boxes, and a component that writes down the
// trigger and collision hooks it receives.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"

namespace physics_test {

constexpr float kStep = 1.0f / 60.0f;

// A 40 m square slab whose top face is at y = 0.
inline engine::GameObject& Ground(engine::Engine& e, std::string name = "ground") {
  engine::GameObject& go = e.CreateObject(std::move(name));
  go.transform().setPosition({0, -0.5f, 0});
  go.AddComponent<engine::BoxCollider>(engine::Vec3{40, 1, 40});
  return go;
}

// A flat triangle grid of `cells` x `cells` squares, 40 m across, at y = 0; its triangles face up
// unless `flipped`.
inline engine::GameObject& MeshGround(engine::Engine& e, int cells = 8, bool flipped = false) {
  std::vector<engine::Vec3> vertices;
  std::vector<uint32_t> indices;
  const float size = 40.0f / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) vertices.push_back({x * size - 20, 0, z * size - 20});
  const auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x)
      for (uint32_t i : {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)})
        indices.push_back(i);
  if (flipped)
    for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  engine::GameObject& go = e.CreateObject("ground");
  go.AddComponent<engine::MeshCollider>(std::move(vertices), std::move(indices));
  return go;
}

inline engine::GameObject& StaticBox(engine::Engine& e, std::string name, engine::Vec3 position,
                                     engine::Vec3 size) {
  engine::GameObject& go = e.CreateObject(std::move(name));
  go.transform().setPosition(position);
  go.AddComponent<engine::BoxCollider>(size);
  return go;
}

inline engine::Rigidbody& DynamicBox(engine::Engine& e, std::string name, engine::Vec3 position,
                                     engine::Vec3 size = engine::Vec3::One(), float mass = 1) {
  engine::GameObject& go = e.CreateObject(std::move(name));
  go.transform().setPosition(position);
  go.AddComponent<engine::BoxCollider>(size);
  engine::Rigidbody& rb = go.AddComponent<engine::Rigidbody>();
  rb.setMass(mass);
  return rb;
}

// Writes "<hook> <other object>" for each trigger hook; keeps what collision hooks report.
class ContactLog : public engine::Component {
 public:
  struct Hit {
    std::string other;
    engine::Vec3 relativeVelocity, impulse, normal;
  };
  ContactLog(std::vector<std::string>& journal, std::vector<Hit>& hits) : journal_(journal), hits_(hits) {}
  void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    hits_.push_back({c.gameObject->name(), c.relativeVelocity, c.impulse,
                     c.contacts.empty() ? engine::Vec3{} : c.contacts.front().normal});
  }

 private:
  void Note(const char* hook, engine::Collider& other) {
    journal_.push_back(std::string(hook) + " " + other.gameObject().name());
  }
  std::vector<std::string>& journal_;
  std::vector<Hit>& hits_;
};

}  // namespace physics_test
