#pragma once
// The software mixer: sums every playing software sound buffer into 16-bit
// stereo at 48 kHz. An audio output pulls it block by block from its own
// thread; tests call mix by hand.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "vx/audio/softsoundbuffer.h"

namespace vx {

class SoftMixer : public std::enable_shared_from_this<SoftMixer> {
 public:
  static constexpr uint32_t SampleRate = 48000;
  static constexpr uint32_t Channels = 2;
  static constexpr uint32_t BlockFrames = 1024;

  static std::shared_ptr<SoftMixer> create();
  SoftMixer(const SoftMixer&) = delete;
  SoftMixer& operator=(const SoftMixer&) = delete;

  // A silent, stopped buffer of `bytes` bytes (cut to whole frames) in
  // `format`; null for 0 bytes, more than MaxBytes, or a format the mixer
  // cannot play. The buffer keeps the mixer alive.
  std::unique_ptr<SoftSoundBuffer> createBuffer(const SoftBufferFormat& format, uint32_t bytes);

  // Mixes the next `frames` frames into `out` (interleaved left, right) and
  // moves every playing buffer on; the sum is clamped to 16 bits.
  void mix(int16_t* out, uint32_t frames);
  std::vector<int16_t> mix(uint32_t frames);

  size_t bufferCount() const;

 private:
  friend class SoftSoundBuffer;
  SoftMixer() = default;
  void remove(SoftSoundBuffer* buffer);

  mutable std::mutex mutex_;
  std::vector<SoftSoundBuffer*> buffers_;
  std::vector<float> sum_;
};

}  // namespace vx
