/*
 * Approximates the engine's cutoff filters with the shelf filters of the EFX extension. Create
 * looks up the extension's functions and makes a single filter object, and Attach rewrites that
 * object for each source before handing it over. Being rewritten each time, it holds no lasting
 * state of its own.
 */
#include "backends/audio/efx_filter.hpp"

#include <algorithm>
#include <cmath>

namespace backends {
namespace {

template <class Fn>
Fn Load(const char* name) {
  return reinterpret_cast<Fn>(alGetProcAddress(name));
}

}  // namespace

// A cutoff that is infinite or not a number means no filtering; a negative one counts as 0 and
// removes the highs.
float LowPassHighGain(float cutoffHz) {
  if (std::isnan(cutoffHz) || std::isinf(cutoffHz)) return 1;
  const float fc = std::max(cutoffHz, 0.0f);
  return fc / std::hypot(fc, kHighShelfHz);
}

// The mirror case: 0 Hz keeps all the lows, 250 Hz keeps 0.71 of them, 1000 Hz about 0.24, and an
// infinite cutoff none.
float HighPassLowGain(float cutoffHz) {
  if (std::isnan(cutoffHz)) return 1;
  if (std::isinf(cutoffHz)) return 0;
  return kLowShelfHz / std::hypot(std::max(cutoffHz, 0.0f), kLowShelfHz);
}

std::unique_ptr<EfxFilter> EfxFilter::Create(ALCdevice* device) {
  if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return nullptr;
  const Calls calls{Load<LPALGENFILTERS>("alGenFilters"), Load<LPALDELETEFILTERS>("alDeleteFilters"),
                    Load<LPALFILTERI>("alFilteri"), Load<LPALFILTERF>("alFilterf")};
  if (!calls.genFilters || !calls.deleteFilters || !calls.filteri || !calls.filterf) return nullptr;
  // Clears an older error so that the check after genFilters sees only its own.
  alGetError();
  ALuint filter = 0;
  calls.genFilters(1, &filter);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  return std::unique_ptr<EfxFilter>(new EfxFilter(calls, filter));
}

EfxFilter::~EfxFilter() { calls_.deleteFilters(1, &filter_); }

void EfxFilter::Attach(ALuint source, const std::optional<engine::AudioFilterMix>& lowPass,
                       const std::optional<engine::AudioFilterMix>& highPass) const {
  if (!lowPass && !highPass) {
    alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    return;
  }
  const float highs = lowPass ? LowPassHighGain(lowPass->cutoffFrequency) : 1.0f;
  const float lows = highPass ? HighPassLowGain(highPass->cutoffFrequency) : 1.0f;
  // A source takes one direct filter, so both cutoffs have to share a band-pass.
  if (lowPass && highPass) {
    // The type goes first in each branch, because the gains that may be set depend on it.
    calls_.filteri(filter_, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
    calls_.filterf(filter_, AL_BANDPASS_GAIN, 1);
    calls_.filterf(filter_, AL_BANDPASS_GAINHF, highs);
    calls_.filterf(filter_, AL_BANDPASS_GAINLF, lows);
  } else if (lowPass) {
    calls_.filteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    calls_.filterf(filter_, AL_LOWPASS_GAIN, 1);
    calls_.filterf(filter_, AL_LOWPASS_GAINHF, highs);
  } else {
    calls_.filteri(filter_, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
    calls_.filterf(filter_, AL_HIGHPASS_GAIN, 1);
    calls_.filterf(filter_, AL_HIGHPASS_GAINLF, lows);
  }
  // Attached last: the source copies the filter as it is now, and later changes to the object do
  // not reach it.
  alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
}

}  // namespace backends
