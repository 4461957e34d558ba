#pragma once
// The lit meshes' program: ambient, a sun and a few point and spot lights, Lambert shading, fog,
// and a material texture, laid once across the mesh (decals) or repeating along its texture
// coordinates (surfaces). It is built once for every number of local lights, up to kMaxLocalLights,
// and a camera draws with the one for the lights it has; one more variant, without local lights,
// places, turns and tints each copy of the scenery from its instance attributes (mesh_instances.hpp).
#include <array>
#include <cstddef>
#include <string>

#include "backends/gl/scene_lights.hpp"
#include "backends/gl/shader_program.hpp"

namespace backends {

class LitShader {
 public:
  explicit LitShader(const GlApi& gl) : variants_(MakeVariants(gl, std::make_index_sequence<kVariants>())) {}

  // Every variant; false with the driver's log in `error`.
  bool Build(std::string& error);
  // Chooses the variant for `lightCount` local lights (at most kMaxLocalLights) and uses it.
  void Use(size_t lightCount);
  // Chooses the instanced variant and uses it.
  void UseInstanced();
  // Uses the variant chosen last.
  void Use() const { current_->program.Use(); }

  // Uniform locations of the chosen variant, by the name in the source without its "u".
  struct Locations {
    GLint model, viewProjection, normalMatrix, color, emission, ambient, sunDirection, sunColor;
    GLint lightPosition, lightColor, lightDirection, eye, fogMode, fogColor, fogParameters;
    GLint textured, textureScale, mainTex;
  };
  const Locations& at() const { return current_->at; }

 private:
  static constexpr size_t kLightVariants = kMaxLocalLights + 1;
  static constexpr size_t kVariants = kLightVariants + 1;  // the last one instanced
  struct Variant {
    explicit Variant(const GlApi& gl) : program(gl) {}
    ShaderProgram program;
    Locations at{};
  };
  template <size_t... I>
  static std::array<Variant, kVariants> MakeVariants(const GlApi& gl, std::index_sequence<I...>) {
    return {((void)I, Variant(gl))...};
  }

  std::array<Variant, kVariants> variants_;
  const Variant* current_ = &variants_[0];
};

}  // namespace backends
