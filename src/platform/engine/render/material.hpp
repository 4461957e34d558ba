#pragma once
// A material: a shader name and the named values it draws with. Copies are made on purpose only:
// std::make_shared<Material>(*other).
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/asset.hpp"
#include "platform/engine/math.hpp"

namespace engine {

// The properties the renderer reads, by the names a material keeps them under.
inline constexpr std::string_view kColorProperty = "_Color";                  // the main colour
inline constexpr std::string_view kMainTexProperty = "_MainTex";              // the main texture
inline constexpr std::string_view kEmissionColorProperty = "_EmissionColor";  // the glow, if any
// The sky material's: its turn in degrees about y, and its brightness.
inline constexpr std::string_view kSkyRotationProperty = "_Rotation";
inline constexpr std::string_view kSkyExposureProperty = "_Exposure";
// Materials of this shader are drawn opaque whatever their colour's alpha (a car's paint, which the
// game darkens alpha and all).
inline constexpr std::string_view kOpaqueShader = "Standard (Opaque)";
// Materials of this shader are drawn as a soft dark patch across their mesh's local x and y from -0.5
// to 0.5, sized by the renderer's scale, solid inside and fading out towards its edges, in the
// material colour's alpha: a car's contact shadow.
inline constexpr std::string_view kContactShadowShader = "Contact Shadow";

class Material final : public Asset {
 public:
  explicit Material(std::string name, std::string shaderName = "Standard");
  explicit Material(const Material& other) : Asset(), values_(other.values_) {}
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return values_.name; }
  void setName(std::string name) { values_.name = std::move(name); }
  const std::string& shaderName() const { return values_.shader; }
  void setShaderName(std::string shader) { values_.shader = std::move(shader); }

  Color color() const { return GetColor(kColorProperty); }
  void setColor(Color c) { SetColor(kColorProperty, c); }
  std::string mainTexture() const { return GetTexture(kMainTexProperty); }
  void setMainTexture(std::string texture) { SetTexture(kMainTexProperty, std::move(texture)); }

  // Missing properties read as 0, opaque black and no texture; HasProperty tells them apart.
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  // Textures are named here; the renderer backend resolves the names to images.
  void SetTexture(std::string_view property, std::string texture);
  std::string GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

 private:
  struct Values {
    std::string name;
    std::string shader;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, std::string, std::less<>> textures;
  };
  Values values_;
};

}  // namespace engine
