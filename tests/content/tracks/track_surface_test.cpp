// What a track's surfaces show: each names its texture, and the road's texture coordinates lay the
// asphalt's worn racing line down the middle of the straights and towards the inside of each corner.
#include "content/tracks/track_surface.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "content/content.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

class TrackSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    e.LoadScene(kHarbourSceneIndex);
    e.RunFrames(1, 1.0f / 60);
  }
  engine::MeshRenderer& Renderer(const std::string& name) {
    engine::GameObject* object = e.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<engine::MeshRenderer>();
  }
  engine::Engine e;
};

TEST_F(TrackSurface, EachSurfaceNamesItsTexture) {
  const std::map<std::string, const char*> textures = {
      {"Track Ground", kGrassTexture}, {"Run-off", kConcreteTexture}, {"Road", kAsphaltTexture},
      {"Kerbs Red", kKerbTexture},     {"Wall Left", kConcreteTexture}, {"Gravel Trap", kSandTexture}};
  for (const auto& [name, texture] : textures) {
    engine::MeshRenderer& renderer = Renderer(name);
    EXPECT_EQ(renderer.sharedMaterial()->mainTexture(), texture) << name;
    ASSERT_NE(renderer.mesh(), nullptr) << name;
    EXPECT_EQ(renderer.mesh()->uvs().size(), renderer.mesh()->vertices().size()) << name << ": a coordinate a vertex";
  }
}

TEST_F(TrackSurface, TheWornLineRunsDownTheStraightsAndIntoTheCorners) {
  const engine::Mesh& road = *Renderer("Road").mesh();
  // Each quad's first corner is on the left edge, 6 m left of the centre line: its u is where the
  // worn band's middle (u = 6, half the tile) lies, less 6 m, that is minus the line's offset right.
  float mostRight = 0, mostLeft = 0;
  int straight = 0;
  for (size_t q = 0; q + 3 < road.uvs().size(); q += 4) {
    const float offset = -road.uvs()[q].x;
    EXPECT_NEAR(road.uvs()[q + 3].x - road.uvs()[q].x, kAsphaltTileMetres, 1e-3f) << "across the road's width";
    EXPECT_GE(road.uvs()[q + 1].y, road.uvs()[q].y) << "along the loop, never back";
    mostRight = std::max(mostRight, offset);
    mostLeft = std::min(mostLeft, offset);
    if (std::abs(offset) < 1e-4f) ++straight;
  }
  EXPECT_GT(mostRight, 2) << "into the Harbour's right-handers";
  EXPECT_LT(mostLeft, -2) << "and into its left kink";
  EXPECT_LE(mostRight, 3.0001f) << "the band stays on the road";
  EXPECT_GE(mostLeft, -3.0001f);
  EXPECT_GT(straight, 100) << "down the middle of the straights";
}

}  // namespace
}  // namespace content
