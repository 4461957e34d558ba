#pragma once
// The kinds of scenery that dress a track beyond its walls, each drawn as one or a few instanced
// meshes (engine::MeshInstances): trees, grandstands, buildings, fences, lamp posts, and the
// harbour's cranes and containers. A kind stands on its foot at its origin, its front (what faces the
// road) towards local +z; a fence runs along local x.
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

namespace content {

enum class SceneryKind { Tree, Stand, Building, Fence, LampPost, Crane, Container };

inline constexpr SceneryKind kSceneryKinds[] = {SceneryKind::Tree,     SceneryKind::Stand, SceneryKind::Building,
                                                SceneryKind::Fence,    SceneryKind::LampPost,
                                                SceneryKind::Crane,    SceneryKind::Container};

// One mesh of a kind in one material, drawn for every copy of the kind.
struct SceneryPart {
  std::shared_ptr<const engine::Mesh> mesh;
  engine::Color color;
  const char* texture = nullptr;  // a surface (surface_textures.hpp), or none
  float nightGlow = 0;            // share of its colour it gives off on a night track (lit windows)
  float glow = 0;                 // and at any time (lamps)
  bool tinted = false;            // takes each copy's tint (a container's paint, a stand's seats)
};

// "Tree", "Stand", ...: for object names and messages.
const char* SceneryKindName(SceneryKind kind);
// The kind's parts, made the first time they are asked for (by a scene that draws scenery).
const std::vector<SceneryPart>& PartsOf(SceneryKind kind);
// Metres from the camera within which copies of the kind are drawn: a fence or a post further off
// is under a pixel, a crane stands out across the harbour (0: as far as the camera sees).
float DrawDistance(SceneryKind kind);
// How far from its foot's centre the kind reaches on the ground, in metres at scale 1: what must
// stay clear of the walls and of other scenery.
float FootprintRadius(SceneryKind kind);

}  // namespace content
