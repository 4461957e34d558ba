#pragma once
// The 32 layers an object can be on (GameObject::layer), and the masks queries take.
#include <cstdint>

namespace engine {

using LayerMask = uint32_t;

constexpr int kLayerCount = 32;
constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;

constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// What a ray cast sees unless told otherwise: every layer but "Ignore Raycast".
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~LayerBit(kIgnoreRaycastLayer);

}  // namespace engine
