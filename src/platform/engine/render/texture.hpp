#pragma once
// An image a material can name as a texture ("_MainTex"): width x height pixels of 8-bit red, green,
// blue and alpha, the bottom row first. The renderer backend finds it by the material's texture name
// through the resource loader, so a texture registered as a factory is only made when something is
// drawn with it (never in a headless run).
//
// A texture is one of two kinds, by its tile size:
// - a picture (tileMetres 0, a decal): a textured primitive shows it once across its local x (u, left
//   to right) and z (v, back to front) extent, seen from its local +y, and blends it over what lies
//   behind;
// - a surface (tileMetres > 0: asphalt, grass, concrete): it repeats every tileMetres of its mesh's
//   texture coordinates (metres across the surface: a mesh's uvs, a primitive's faces), is filtered
//   through its mip chain and draws opaque, tinting the material's colour.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/asset.hpp"

namespace engine {

class Texture final : public Asset {
 public:
  // `rgba` holds width * height * 4 bytes; a texture whose size does not fit is drawn as none.
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, float tileMetres = 0)
      : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), tileMetres_(tileMetres) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  float tileMetres() const { return tileMetres_; }
  bool tiles() const { return tileMetres_ > 0; }
  bool valid() const {
    return width_ > 0 && height_ > 0 && rgba_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
  float tileMetres_;
};

}  // namespace engine
