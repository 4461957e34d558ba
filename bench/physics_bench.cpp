// One frame with one physics step of a car on a track: a 1,200 kg box on a static triangle-mesh
// ground of 2,048 triangles, with four downward ray casts per step where the wheels will be. Each
// ray that finds the ground pushes the body up like a soft spring, so it stays awake and in
// contact, as a car on its wheels would. The rays leave out the car's own layer, as wheels do.
// Target: under 20 us per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCells = 32;  // 32 x 32 squares, two triangles each
constexpr float kTrackSize = 200;
constexpr float kMass = 1200;
constexpr float kBumpWavelength = 40;  // a whole number of them fits the lap the slider wraps round
constexpr int kCarLayer = 8;

engine::GameObject& Track(engine::Engine& e) {
  std::vector<engine::Vec3> vertices;
  std::vector<uint32_t> indices;
  const float cell = kTrackSize / kCells;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float px = x * cell - kTrackSize / 2, pz = z * cell - kTrackSize / 2;
      const float k = 2 * engine::kPi / kBumpWavelength;
      vertices.push_back({px, 0.2f * std::sin(px * k) * std::cos(pz * k), pz});
    }
  const auto at = [](int x, int z) { return static_cast<uint32_t>(z * (kCells + 1) + x); };
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x)
      indices.insert(indices.end(),
                     {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
  engine::GameObject& go = e.CreateObject("track");
  go.AddComponent<engine::MeshCollider>(std::move(vertices), std::move(indices));
  return go;
}

// Four suspension rays, each carrying a third of a quarter of the weight: the body still rests on
// the ground.
class Wheels final : public engine::Component {
 public:
  explicit Wheels(bool keepSliding) : keepSliding_(keepSliding) {}
  void OnPhysicsStep() override {
    engine::Rigidbody& body = *GetComponent<engine::Rigidbody>();
    engine::PhysicsWorld& world = engine().Get<engine::PhysicsWorld>();
    const engine::Transform& t = transform();
    for (const engine::Vec3 local : {engine::Vec3{-0.8f, -0.3f, 1.5f}, engine::Vec3{0.8f, -0.3f, 1.5f},
                                     engine::Vec3{-0.8f, -0.3f, -1.5f}, engine::Vec3{0.8f, -0.3f, -1.5f}}) {
      const engine::Vec3 mount = t.TransformPoint(local);
      if (auto hit = world.Raycast(mount, -t.up(), 1.0f,
                                   engine::kDefaultRaycastLayers & ~engine::LayerBit(kCarLayer)))
        body.AddForceAtPosition(t.up() * (kMass * 9.81f / 12 * (1.0f - hit->distance)), mount);
    }
    if (!keepSliding_) return;
    // Held at 15 m/s along x, and brought back round before it leaves the track.
    engine::Vec3 v = body.velocity();
    v.x = 15;
    body.setVelocity(v);
    if (t.position().x > 80) transform().setPosition(t.position() - engine::Vec3{4 * kBumpWavelength, 0, 0});
  }

 private:
  bool keepSliding_;
};

void CarOnTrack(benchmark::State& state, bool sliding) {
  engine::Engine e;
  // Sliding is on ice, so the box glides instead of tripping over its leading edge and rolling.
  const engine::PhysicMaterial surface{sliding ? 0.05f : 0.8f, 0};
  Track(e).GetComponent<engine::MeshCollider>()->setMaterial(surface);
  engine::GameObject& car = e.CreateObject("car");
  car.setLayer(kCarLayer);
  car.transform().setPosition({0, 1.5f, 0});
  car.AddComponent<engine::BoxCollider>(engine::Vec3{1.8f, 1.2f, 4.2f}).setMaterial(surface);
  car.AddComponent<engine::Rigidbody>().setMass(kMass);
  car.AddComponent<Wheels>(sliding);
  e.RunFor(2, kStep);  // settled on the ground
  const int64_t before = e.time().physicsStepCount();
  for (auto _ : state) e.Step(kStep);
  state.counters["steps_per_frame"] = benchmark::Counter(
      static_cast<double>(e.time().physicsStepCount() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

void BM_CarRestingOnTrack(benchmark::State& state) { CarOnTrack(state, false); }
void BM_CarSlidingOnTrack(benchmark::State& state) { CarOnTrack(state, true); }
BENCHMARK(BM_CarRestingOnTrack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarSlidingOnTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
