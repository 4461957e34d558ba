#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels, and named parameters
// exposed for the game to set (a "MusicVol" slider bound to the "Music" group's volume).
// Players hold their output group by shared pointer; a group keeps its parents alive, so a
// player's routing stays valid even if the mixer asset is released first.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/asset.hpp"

namespace engine {

// A group at or below this level is silent, as the bottom of a fader is.
inline constexpr float kSilentDecibels = -80;

// A level and a linear gain, each from the other: 20 x log10(gain), so a gain of 1 is 0 dB and 0.5
// about -6 dB. A gain of 0 (or less, or not a number) is kSilentDecibels rather than the log of 0;
// a level at or below kSilentDecibels (or not a number) is a gain of 0.
float GainToDecibels(float gain);
float DecibelsToGain(float decibels);

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent)
      : name_(std::move(name)), parent_(std::move(parent)) {}

  const std::string& name() const { return name_; }
  const AudioMixerGroup* parent() const { return parent_.get(); }
  float volumeDecibels() const { return volumeDecibels_; }
  void setVolumeDecibels(float decibels) { volumeDecibels_ = decibels; }
  // Linear gain: the product of DecibelsToGain over this group and each parent up to the master; 0
  // when any of them is at kSilentDecibels or below.
  float gain() const;

 private:
  std::string name_;
  std::shared_ptr<const AudioMixerGroup> parent_;
  float volumeDecibels_ = 0;
};

class AudioMixer final : public Asset {
 public:
  explicit AudioMixer(std::string name);

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
  // A new group under `parent` (the master when null). A parent from another mixer is refused
  // with an error and nullptr.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName,
                                            const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
  // The first group of that name, or nullptr.
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName) const;

  // Exposes `group`'s volume as the parameter `parameter`. False (with an error) when the name is
  // already exposed or the group is not this mixer's.
  bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
  // Sets an exposed parameter, in decibels. False for an unknown name or a value that is not a
  // number.
  bool SetFloat(std::string_view parameter, float decibels);
  // Reads an exposed parameter; false (and `decibels` untouched) for an unknown name.
  bool GetFloat(std::string_view parameter, float& decibels) const;

 private:
  bool Owns(const AudioMixerGroup& group) const;
  AudioMixerGroup* Exposed(std::string_view parameter) const;

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;  // the master first
  std::vector<std::pair<std::string, std::shared_ptr<AudioMixerGroup>>> exposed_;
};

}  // namespace engine
