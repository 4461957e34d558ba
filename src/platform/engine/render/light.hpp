#pragma once
// A light. Directional lights shine along their object's forward axis from infinitely far away;
// point lights reach `range` metres all round; spot lights a cone of `spotAngle` degrees forward.
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  explicit Light(LightType type = LightType::Directional) : type_(type) {}

  LightType type() const { return type_; }
  void setType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void setIntensity(float i) { intensity_ = i > 0 ? i : 0; }
  float range() const { return range_; }
  void setRange(float metres) { range_ = metres > 0 ? metres : 0; }
  float spotAngle() const { return spotAngle_; }
  void setSpotAngle(float degrees) { spotAngle_ = Clamp(degrees, 1, 179); }
  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool cast) { castShadows_ = cast; }

 private:
  LightType type_;
  Color color_ = Color::White();
  float intensity_ = 1;
  float range_ = 10;
  float spotAngle_ = 30;
  bool castShadows_ = false;
};

}  // namespace engine
