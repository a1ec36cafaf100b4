/*
 * Computes a clip's PCM size and picks the clip class for a file id by trying to open each format
 * in turn.
 */
#include "vx/audio/audioclip.h"

#include "vx/audio/vorbisfile.h"
#include "vx/audio/wavefile.h"

namespace vx {

uint64_t AudioClip::getTotalBytes() const {
  if (channels_ <= 0 || bytesPerSample_ <= 0 || frames_ <= 0) return 0;
  // Widened before multiplying, since the product can exceed 32 bits.
  return static_cast<uint64_t>(channels_) * static_cast<uint64_t>(bytesPerSample_) * static_cast<uint64_t>(frames_);
}

std::unique_ptr<AudioClip> createAudioClip(uint32_t id) {
  if (auto vorbis = std::make_unique<VorbisFile>(id); vorbis->open()) return vorbis;
  if (auto wave = std::make_unique<WaveFile>(id); wave->open()) return wave;
  return std::make_unique<AudioClip>(id);
}

}  // namespace vx
