/*
 * Keeps a tree of volume groups and works out how loud each ends up. Groups store decibels, and
 * gain() converts and multiplies up the parents on each call, so a change to one group reaches
 * those below it without any update step. Exposed parameters are names bound to groups already
 * added, through which SetFloat and GetFloat reach the same stored volume.
 */
#include "platform/engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"

namespace engine {

float GainToDecibels(float gain) {
  // Written as a negation so that a NaN, which fails every comparison, lands here too.
  if (!(gain > 0)) return kSilentDecibels;
  // A gain of 0.00001 would be -100 dB; it is raised to -80, which DecibelsToGain turns into 0.
  return std::max(kSilentDecibels, 20 * std::log10(gain));
}

float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0;
  return std::pow(10.0f, decibels / 20);
}

float AudioMixerGroup::gain() const {
  // A group at -20 dB under a parent at -20 dB gives 0.1 x 0.1 = 0.01, the same as -40 dB.
  float g = 1;
  for (const AudioMixerGroup* group = this; group; group = group->parent()) {
    const float own = DecibelsToGain(group->volumeDecibels());
    if (own == 0) return 0;  // one silent group silences the chain, whatever the others' levels
    g *= own;
  }
  return g;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  // master() returns the front of this list, so this group must go in first and stay there.
  groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

bool AudioMixer::Owns(const AudioMixerGroup& group) const {
  return std::any_of(groups_.begin(), groups_.end(), [&](const auto& g) { return g.get() == &group; });
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view parameter) const {
  for (const auto& [name, group] : exposed_)
    if (name == parameter) return group.get();
  return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
  if (parent && !Owns(*parent)) {
    Log().Error("Mixer " + name_ + ": group " + groupName + " cannot go under " + parent->name() +
                ", which belongs to another mixer");
    return nullptr;
  }
  // Names may repeat: FindGroup then returns the earlier group, and the later one is reached
  // through the pointer returned here.
  groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(groupName), parent ? parent : master()));
  return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
  for (const auto& g : groups_)
    if (g->name() == groupName) return g;
  return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
  if (!group || !Owns(*group)) {
    Log().Error("Mixer " + name_ + ": cannot expose " + parameter + " on a group of another mixer");
    return false;
  }
  if (Exposed(parameter)) {
    Log().Error("Mixer " + name_ + ": parameter " + parameter + " is already exposed");
    return false;
  }
  exposed_.emplace_back(std::move(parameter), group);
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  AudioMixerGroup* group = Exposed(parameter);
  if (!group) {
    Log().Warning("Mixer " + name_ + " has no exposed parameter " + std::string(parameter));
    return false;
  }
  // Stored, a NaN would silence the group and come back from GetFloat.
  if (std::isnan(decibels)) {
    Log().Warning("Mixer " + name_ + ": " + std::string(parameter) +
                  " was given a value that is not a number");
    return false;
  }
  group->setVolumeDecibels(decibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  const AudioMixerGroup* group = Exposed(parameter);
  if (!group) return false;
  decibels = group->volumeDecibels();
  return true;
}

}  // namespace engine
