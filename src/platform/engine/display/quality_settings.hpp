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
  float shadowDistance = 50;  // metres from the camera within which shadows are cast; 0 casts none
};

// Low, Medium, High, Very High and Ultra: each costs more frame time than the one before.
std::vector<QualityLevel> DefaultQualityLevels();
// Where a first run starts: "High" in the default list.
inline constexpr int kFirstRunQualityLevel = 2;

class QualitySettings {
 public:
  // Starts at kFirstRunQualityLevel (or the last level of a shorter list).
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
  // The player's shadows switch; shadows are drawn while it is on and the shadow distance is not 0.
  bool shadows() const { return shadows_; }
  void setShadows(bool on) { shadows_ = on; }
  bool shadowsDrawn() const { return shadows_ && shadowDistance_ > 0; }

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
  bool shadows_ = false;
};

}  // namespace engine
