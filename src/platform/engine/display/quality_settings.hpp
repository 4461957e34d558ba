#pragma once
// Graphics quality: a list of named levels, each a bundle of settings, and the settings in force.
// Choosing a level applies its bundle; single settings can still be changed afterwards.
#include <string>
#include <vector>

#include "platform/engine/display/window_device.hpp"
#include "platform/engine/event.hpp"

namespace engine {

struct QualityLevel {
  std::string name;
  int vSyncCount = 1;
  int antiAliasing = 0;  // multisample count: 0, 2, 4 or 8
  float shadowDistance = 50;
};

// Low, Medium, High and Ultra.
std::vector<QualityLevel> DefaultQualityLevels();

class QualitySettings {
 public:
  // Starts at the highest level but one, as a first run should.
  explicit QualitySettings(std::vector<QualityLevel> levels = DefaultQualityLevels());

  const std::vector<QualityLevel>& levels() const { return levels_; }
  std::vector<std::string> names() const;
  int level() const { return level_; }
  const std::string& levelName() const { return levels_[static_cast<size_t>(level_)].name; }
  // Clamped into the list; applies the level's settings and raises levelChanged when it changes.
  void SetLevel(int index);
  void IncreaseLevel() { SetLevel(level_ + 1); }
  void DecreaseLevel() { SetLevel(level_ - 1); }

  int vSyncCount() const { return vSyncCount_; }
  // Clamped to 0..2 and passed to the window.
  void setVSyncCount(int count);
  // Frames per second the loop aims for; -1 lets the platform choose. Ignored while vsync is on.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : -1; }
  int antiAliasing() const { return antiAliasing_; }
  // Rounded down to 0, 2, 4 or 8.
  void setAntiAliasing(int samples);
  float shadowDistance() const { return shadowDistance_; }
  void setShadowDistance(float metres) { shadowDistance_ = metres > 0 ? metres : 0; }

  Event<int> levelChanged;

 private:
  friend class DisplaySystem;
  void Attach(WindowDevice& device);

  std::vector<QualityLevel> levels_;
  WindowDevice* device_ = nullptr;
  int level_ = 0;
  int vSyncCount_ = 1;
  int targetFrameRate_ = -1;
  int antiAliasing_ = 0;
  float shadowDistance_ = 50;
};

}  // namespace engine
