/*
 * Takes one OpenAL source through loading, waiting, playing, holding and ending. Load attaches a
 * buffer and notes the frame to start from, and the first Run(true) sets it going. Until then Seek
 * and Seconds work from that noted frame; afterwards Seconds and Sounding ask the source itself.
 */
#include "backends/audio/openal_voice.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace backends {

std::unique_ptr<OpenAlVoice> OpenAlVoice::Create() {
  // Clears an error left by an earlier call, so that the check below speaks for alGenSources
  // alone.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  return std::unique_ptr<OpenAlVoice>(new OpenAlVoice(source));
}

OpenAlVoice::~OpenAlVoice() {
  alSourceStop(source_);
  alDeleteSources(1, &source_);
}

ALint OpenAlVoice::State() const {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

ALint OpenAlVoice::FrameAt(double seconds) const {
  // The last frame at most: an offset at the very end is refused, while one frame before it ends
  // (or wraps) the sound a sample later, as reaching the end should.
  const double frame = std::round(seconds * buffer_.sampleRate);
  // Written as a negation so that NaN gives frame 0 as well. At 44100 Hz, 0.5 s is frame 22050,
  // cut to 22049 if the buffer holds just 22050 frames.
  if (!(frame > 0)) return 0;
  return static_cast<ALint>(std::min(frame, static_cast<double>(buffer_.frames - 1)));
}

void OpenAlVoice::Load(std::shared_ptr<const engine::AudioClip> clip, const ClipBuffer& buffer,
                       double seconds) {
  // OpenAL refuses to change the buffer of a playing or paused source, so it stops first.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer.name));
  // The old clip is let go only once the source has left its buffer.
  clip_ = std::move(clip);
  buffer_ = buffer;
  started_ = false;
  waitingFrame_ = FrameAt(seconds);
  alSourcei(source_, AL_SAMPLE_OFFSET, waitingFrame_);
}

void OpenAlVoice::Unload() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  clip_.reset();
  started_ = false;
}

bool OpenAlVoice::Sounding() const {
  if (!clip_) return false;
  // The source has not played yet and would report neither playing nor paused.
  if (!started_) return true;
  const ALint state = State();
  return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenAlVoice::Seconds() const {
  if (!Sounding()) return 0;
  if (!started_) return static_cast<double>(waitingFrame_) / buffer_.sampleRate;
  ALfloat seconds = 0;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlVoice::Seek(double seconds) {
  if (!Sounding()) return;
  const ALint frame = FrameAt(seconds);
  if (!started_) waitingFrame_ = frame;
  alSourcei(source_, AL_SAMPLE_OFFSET, frame);
}

void OpenAlVoice::Run(bool run) {
  if (!clip_) return;
  if (!started_) {
    if (!run) return;
    alSourcePlay(source_);
    started_ = true;
    return;
  }
  // A sound that ran out is AL_STOPPED and matches neither branch, so Run(true) does not replay
  // it.
  const ALint state = State();
  if (run && state == AL_PAUSED) {
    alSourcePlay(source_);
  } else if (!run && state == AL_PLAYING) {
    alSourcePause(source_);
  }
}

void OpenAlVoice::Apply(const VoiceSettings& s) {
  alSourcef(source_, AL_GAIN, s.gain);
  alSourcef(source_, AL_PITCH, s.pitch);
  alSourcei(source_, AL_SOURCE_RELATIVE, s.relativeToListener ? AL_TRUE : AL_FALSE);
  alSource3f(source_, AL_POSITION, s.position.x, s.position.y, s.position.z);
  alSourcef(source_, AL_REFERENCE_DISTANCE, s.referenceDistance);
  alSourcef(source_, AL_MAX_DISTANCE, s.maxDistance);
  alSourcei(source_, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace backends
