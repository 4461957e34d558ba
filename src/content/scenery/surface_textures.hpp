#pragma once
// The world's surfaces, drawn in code: asphalt with its grain and a worn racing line, kerbs, grass,
// sand, concrete, corrugated steel and the harbour's water. Each is a square that tiles (its left edge
// runs on into its right, its bottom into its top) with a size in metres (texture.hpp), made from a
// seed with the engine's seeded numbers. They are mostly grey, so that they tint a material's colour
// (a track's palette) rather than replace it.
//
// They are registered as factories under their resource paths, so only a renderer that draws them
// makes them: a material names one (`material->setMainTexture(kConcreteTexture)`) and any mesh with
// texture coordinates in metres (a primitive's faces, content's strips) shows it at its real size.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"

namespace content {

enum class SurfaceKind { Asphalt, Kerb, Grass, Sand, Concrete, Corrugated, Water };

inline constexpr const char* kAsphaltTexture = "Textures/Asphalt";
inline constexpr const char* kKerbTexture = "Textures/Kerb";
inline constexpr const char* kGrassTexture = "Textures/Grass";
inline constexpr const char* kSandTexture = "Textures/Sand";
inline constexpr const char* kConcreteTexture = "Textures/Concrete";
inline constexpr const char* kCorrugatedTexture = "Textures/Corrugated";
inline constexpr const char* kWaterTexture = "Textures/Water";

inline constexpr int kSurfaceTextureSize = 256;  // pixels a side
// The asphalt's tile is the road's width, so that the worn racing line runs down its middle.
inline constexpr float kAsphaltTileMetres = 12;

// The surface of `kind` drawn from `seed`, named `name`: the same seed gives the same pixels.
std::shared_ptr<engine::Texture> DrawSurface(SurfaceKind kind, uint64_t seed, std::string name);
// Every surface under its path, each from its own fixed seed.
void RegisterSurfaceTextures(engine::Resources& resources);

}  // namespace content
