/*
 * Maps texture names to GL textures, loading through the engine's resources on the first request
 * and answering from the map afterwards. The cache owns the textures, so callers must not delete
 * them, and the GL context must outlive it.
 */
#include "backends/gl/texture_cache.hpp"

#include <memory>

#include "platform/engine/engine.hpp"

namespace backends {

TextureCache::~TextureCache() {
  for (auto& [name, texture] : textures_)
    if (texture != 0) gl_.DeleteTextures(1, &texture);
}

GLuint TextureCache::Find(engine::Engine& engine, std::string_view name) {
  if (name.empty()) return 0;
  if (auto found = textures_.find(name); found != textures_.end()) return found->second;
  const std::string key(name);
  const GLuint texture = Upload(engine, key);
  // Failures are stored too, as 0, so a bad name is loaded and logged once, not at every draw.
  textures_.emplace(key, texture);
  return texture;
}

GLuint TextureCache::Upload(engine::Engine& engine, const std::string& name) {
  // The cast gives null for a resource of another type as well as for a null load.
  const auto image = std::dynamic_pointer_cast<const engine::Texture>(engine.Get<engine::Resources>().Load(name));
  if (!image || !image->valid()) {
    engine::Log().Error("Renderer: \"" + name + "\" is not a texture; materials naming it draw untextured");
    return 0;
  }
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // A filter without mipmaps, since one level is uploaded.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba().data());
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace backends
