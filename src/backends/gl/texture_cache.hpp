#pragma once
// Material textures on the GPU, uploaded the first time a material names them and kept for the run.
// A name the resource loader cannot give as a valid engine::Texture is reported once and drawn as
// no texture.
#include <map>
#include <string>
#include <string_view>

#include "backends/gl/gl_api.hpp"

namespace engine {
class Engine;
}

namespace backends {

class TextureCache {
 public:
  explicit TextureCache(const GlApi& gl) : gl_(gl) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 for no texture.
  GLuint Find(engine::Engine& engine, std::string_view name);

 private:
  GLuint Upload(engine::Engine& engine, const std::string& name);

  const GlApi& gl_;
  std::map<std::string, GLuint, std::less<>> textures_;  // 0: could not be had
};

}  // namespace backends
