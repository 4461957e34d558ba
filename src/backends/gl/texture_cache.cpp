/*
 * Looks textures up by name and uploads each on its first request. Failures are stored as well, so
 * a bad name costs one load and one error, and later lookups return id 0. A first lookup binds
 * textures on the active unit and can leave it with none bound.
 */
#include "backends/gl/texture_cache.hpp"

#include <memory>

#include "platform/engine/engine.hpp"

namespace backends {

// Entries with id 0 are names that failed to load and own no GL texture. The context must still be
// current here.
TextureCache::~TextureCache() {
  for (auto& [name, texture] : textures_)
    if (texture.id != 0) gl_.DeleteTextures(1, &texture.id);
}

GpuTexture TextureCache::Find(engine::Engine& engine, std::string_view name) {
  if (name.empty()) return {};
  if (auto found = textures_.find(name); found != textures_.end()) return found->second;
  const std::string key(name);
  const GpuTexture texture = Upload(engine, key);
  textures_.emplace(key, texture);
  return texture;
}

GpuTexture TextureCache::Upload(engine::Engine& engine, const std::string& name) {
  const auto image = std::dynamic_pointer_cast<const engine::Texture>(engine.Get<engine::Resources>().Load(name));
  if (!image || !image->valid()) {
    engine::Log().Error("Renderer: \"" + name + "\" is not a texture; materials naming it draw untextured");
    return {};
  }
  GpuTexture texture{0, image->tileMetres()};
  gl_.GenTextures(1, &texture.id);
  gl_.BindTexture(GL_TEXTURE_2D, texture.id);
  const GLint wrap = image->tiles() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Four bytes a pixel keep every row on GL's default 4-byte unpack alignment, whatever the width.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba().data());
  if (image->tiles()) {
    // A surface seen far off or at a glancing angle, as a road is, would shimmer without its mips.
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects mips, and a picture has none, so without this it would
    // be incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace backends
