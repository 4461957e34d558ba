#pragma once
// Low- and high-pass filters through the device's effects extension, when it has one.
//
// Its filters are shelves with fixed corners (about 5 kHz for the highs, 250 Hz for the lows) set
// by a gain, where the engine gives a cutoff frequency. A cutoff is turned into the gain a first
// order filter at that cutoff has at the corner: a low-pass at 5 kHz keeps 0.71 of the highs, one
// at 500 Hz keeps 0.1. Resonance has no counterpart there and is not heard.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <memory>
#include <optional>

#include "platform/engine/audio/audio_device.hpp"

namespace backends {

constexpr float kHighShelfHz = 5000;
constexpr float kLowShelfHz = 250;

// What a low-pass at `cutoffHz` keeps of the highs, 0 to 1.
float LowPassHighGain(float cutoffHz);
// What a high-pass at `cutoffHz` keeps of the lows, 0 to 1.
float HighPassLowGain(float cutoffHz);

class EfxFilter {
 public:
  // Nullptr when the device has no effects extension.
  static std::unique_ptr<EfxFilter> Create(ALCdevice* device);
  EfxFilter(const EfxFilter&) = delete;
  EfxFilter& operator=(const EfxFilter&) = delete;
  ~EfxFilter();

  // Puts the filters on `source` (the source keeps a copy, so one filter object serves them all),
  // or takes them off when both are absent.
  void Attach(ALuint source, const std::optional<engine::AudioFilterMix>& lowPass,
              const std::optional<engine::AudioFilterMix>& highPass) const;

 private:
  struct Calls {
    LPALGENFILTERS genFilters;
    LPALDELETEFILTERS deleteFilters;
    LPALFILTERI filteri;
    LPALFILTERF filterf;
  };
  EfxFilter(Calls calls, ALuint filter) : calls_(calls), filter_(filter) {}

  Calls calls_;
  ALuint filter_;
};

}  // namespace backends
