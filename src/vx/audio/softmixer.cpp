/*
 * Keeps a list of the existing buffers and adds them up block by block. One mutex guards the list
 * and the sum, so creating or destroying a buffer waits for a running mix.
 */
#include "vx/audio/softmixer.h"

#include <algorithm>
#include <cmath>

namespace vx {

std::shared_ptr<SoftMixer> SoftMixer::create() { return std::shared_ptr<SoftMixer>(new SoftMixer()); }

std::unique_ptr<SoftSoundBuffer> SoftMixer::createBuffer(const SoftBufferFormat& format, uint32_t bytes) {
  if (format.channels < 1 || format.channels > 2) return nullptr;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return nullptr;
  if (format.sampleRate < static_cast<uint32_t>(SoftSoundBuffer::MinFrequency) ||
      format.sampleRate > static_cast<uint32_t>(SoftSoundBuffer::MaxFrequency)) {
    return nullptr;
  }
  if (bytes > SoftSoundBuffer::MaxBytes) return nullptr;
  // With 4-byte frames 1003 bytes become 1000, and 3 become 0, which is refused below.
  bytes -= bytes % format.blockAlign();
  if (bytes == 0) return nullptr;

  // shared_from_this needs a mixer owned by a shared_ptr, which create guarantees.
  std::unique_ptr<SoftSoundBuffer> buffer(new SoftSoundBuffer(shared_from_this(), format, bytes));
  std::lock_guard<std::mutex> lock(mutex_);
  // The list does not own the buffer; the buffer's destructor takes the pointer out again through
  // remove.
  buffers_.push_back(buffer.get());
  return buffer;
}

void SoftMixer::remove(SoftSoundBuffer* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
}

size_t SoftMixer::bufferCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buffers_.size();
}

void SoftMixer::mix(int16_t* out, uint32_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  sum_.assign(static_cast<size_t>(frames) * Channels, 0.0f);
  for (SoftSoundBuffer* buffer : buffers_) buffer->mixInto(sum_.data(), frames, SampleRate);
  for (size_t i = 0; i < sum_.size(); ++i) {
    // Clamped only after summing: two samples of 30000 give 32767 instead of wrapping when
    // narrowed.
    const float value = std::clamp(sum_[i], -32768.0f, 32767.0f);
    out[i] = static_cast<int16_t>(std::lrint(value));
  }
}

std::vector<int16_t> SoftMixer::mix(uint32_t frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * Channels);
  mix(out.data(), frames);
  return out;
}

}  // namespace vx
