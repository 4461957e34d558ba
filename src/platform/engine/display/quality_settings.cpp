/*
 * Holds the quality settings in force and copies a level's bundle into them when the level
 * changes. Values are brought into range by the setters, and vertical sync is also passed to the
 * window device once one is attached.
 */
#include "platform/engine/display/quality_settings.hpp"

#include <algorithm>

#include "platform/engine/log.hpp"

namespace engine {

std::vector<QualityLevel> DefaultQualityLevels() {
  return {{"Low", 0, 0, 0}, {"Medium", 1, 0, 40}, {"High", 1, 2, 70}, {"Very High", 1, 4, 110}, {"Ultra", 1, 8, 150}};
}

QualitySettings::QualitySettings(std::vector<QualityLevel> levels) : levels_(std::move(levels)) {
  if (levels_.empty()) {
    Log().Error("QualitySettings was given no levels; using the default list");
    levels_ = DefaultQualityLevels();
  }
  // A list of two levels starts at index 1, its last.
  level_ = std::min(kFirstRunQualityLevel, static_cast<int>(levels_.size()) - 1);
  const QualityLevel& start = levels_[static_cast<size_t>(level_)];
  vSyncCount_ = std::clamp(start.vSyncCount, 0, 2);
  setAntiAliasing(start.antiAliasing);
  setShadowDistance(start.shadowDistance);
}

std::vector<std::string> QualitySettings::names() const {
  std::vector<std::string> out;
  for (const auto& l : levels_) out.push_back(l.name);
  return out;
}

void QualitySettings::SetLevel(int index) {
  const int clamped = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
  // Choosing the current level again does nothing, so settings changed one by one since then are
  // kept.
  if (clamped == level_) return;
  level_ = clamped;
  const QualityLevel& chosen = levels_[static_cast<size_t>(level_)];
  setVSyncCount(chosen.vSyncCount);
  setAntiAliasing(chosen.antiAliasing);
  setShadowDistance(chosen.shadowDistance);
  // Raised last, so handlers read the new level's settings.
  levelChanged.Raise(level_);
}

void QualitySettings::setVSyncCount(int count) {
  vSyncCount_ = std::clamp(count, 0, 2);
  if (device_) device_->SetVSync(vSyncCount_);
}

void QualitySettings::setAntiAliasing(int samples) {
  int allowed = 0;
  // The last step not above the request wins: 5 passes 2 and 4 but not 8, giving 4.
  for (int s : {2, 4, 8})
    if (samples >= s) allowed = s;
  antiAliasing_ = allowed;
}

void QualitySettings::Attach(WindowDevice& device) {
  device_ = &device;
  device_->SetVSync(vSyncCount_);
}

}  // namespace engine
