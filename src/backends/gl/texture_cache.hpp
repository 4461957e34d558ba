#pragma once
// Material textures on the GPU, uploaded the first time a material names them and kept for the run.
// A surface texture (one that tiles) repeats and is drawn through its mip chain, made on upload, with
// trilinear filtering; a picture (a decal) is clamped at its edges. A name the resource loader cannot
// give as a valid engine::Texture is reported once and drawn as no texture.
#include <map>
#include <string>
#include <string_view>

#include "backends/gl/gl_api.hpp"
#include "platform/engine/math.hpp"

namespace engine {
class Engine;
}

namespace backends {

struct GpuTexture {
  GLuint id = 0;  // 0: none
  float tileMetres = 0;  // 0: a picture laid once across its primitive
};

// How the lit program lays a draw's texture (its uTextured).
enum class TextureMode : GLint { None = 0, Picture = 1, Surface = 2 };

// A draw's texture: a picture's scale is 1 / its primitive's x and z extent, a surface's 1 / its tile.
struct TexturedSurface {
  TextureMode mode = TextureMode::None;
  GLuint texture = 0;
  engine::Vec2 scale;
};

class TextureCache {
 public:
  explicit TextureCache(const GlApi& gl) : gl_(gl) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // An id of 0 for no texture.
  GpuTexture Find(engine::Engine& engine, std::string_view name);

 private:
  GpuTexture Upload(engine::Engine& engine, const std::string& name);

  const GlApi& gl_;
  std::map<std::string, GpuTexture, std::less<>> textures_;  // id 0: could not be had
};

}  // namespace backends
