#pragma once
// An image a material can name as a texture ("_MainTex"): width x height pixels of 8-bit red, green,
// blue and alpha, the bottom row first. The renderer backend finds it by the material's texture name
// through the resource loader, so a texture registered as a factory is only made when something is
// drawn with it (never in a headless run).
//
// A textured renderer shows the image across its mesh's local x (u, left to right) and z (v, back to
// front) extent, seen from the mesh's local +y: a plane primitive shows it whole.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/asset.hpp"

namespace engine {

class Texture final : public Asset {
 public:
  // `rgba` holds width * height * 4 bytes; a texture whose size does not fit is drawn as none.
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
      : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  bool valid() const {
    return width_ > 0 && height_ > 0 && rgba_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
