#pragma once
// Sound: clips, players and listeners, mixers, filters, and the audio module with its device.
#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/audio/audio_filters.hpp"
#include "platform/engine/audio/audio_listener.hpp"
#include "platform/engine/audio/audio_mixer.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/audio/null_audio_device.hpp"
