/*
 * Plays a ring of PCM bytes into the mixer's float sum, resampling by linear interpolation.
 * Writers fill the ring through lock and unlock while the mixer calls mixInto for each block;
 * mutex_ keeps the two apart and also guards cursor, levels and notifications. During a mix the
 * locks nest in the order mixer, buffer, event set, so code holding a buffer's lock must not call
 * into the mixer.
 */
#include "vx/audio/softsoundbuffer.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "vx/audio/eventset.h"
#include "vx/audio/softmixer.h"
#include "vx/system/heldmemory.h"

namespace vx {

static_assert(std::endian::native == std::endian::little, "16-bit samples are read in place as little-endian");

namespace {

// Brings both sample sizes to the 16-bit range: an 8-bit 0 becomes -32768, 128 becomes 0 and 255
// becomes 32512.
template <int Bits>
float sampleValue(const uint8_t* data) {
  if constexpr (Bits == 8) {
    return static_cast<float>((static_cast<int>(data[0]) - 128) * 256);
  } else {
    int16_t value;
    std::memcpy(&value, data, sizeof(value));
    return static_cast<float>(value);
  }
}

}  // namespace

float gainFromHundredthsDb(int32_t hundredthsDb) {
  // The lowest level is true silence, not the 0.00001 the formula would give; -602 gives about
  // 0.5.
  if (hundredthsDb <= SoftSoundBuffer::VolumeMin) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// Fills the ring with silence, which is 128 for unsigned 8-bit samples and 0 for 16-bit ones. The
// caller has already cut bytes to whole frames.
SoftSoundBuffer::SoftSoundBuffer(std::shared_ptr<SoftMixer> mixer, const SoftBufferFormat& format, uint32_t bytes)
    : mixer_(std::move(mixer)),
      format_(format),
      bytes_(bytes),
      frames_(bytes / format.blockAlign()),
      data_(bytes, format.bitsPerSample == 8 ? uint8_t{128} : uint8_t{0}),
      frequency_(format.sampleRate) {
  countHeldMemory(HeldMemory::SoundBuffers, int64_t(data_.size()));
}

SoftSoundBuffer::~SoftSoundBuffer() {
  // Comes before the members are destroyed: remove waits for a running mix, after which the mixer
  // no longer holds this pointer.
  mixer_->remove(this);
  countHeldMemory(HeldMemory::SoundBuffers, -int64_t(data_.size()));
}

bool SoftSoundBuffer::lock(uint32_t offset, uint32_t bytes, Region& first, Region& second) {
  first = {};
  second = {};
  if (offset >= bytes_ || bytes == 0 || bytes > bytes_) return false;
  // Stays locked on success until unlock. The mutex is not recursive, so the same thread must not
  // call play, stop or other locking methods in between; after a failure there is nothing to
  // unlock.
  mutex_.lock();
  // In a 1000-byte ring, 300 bytes from offset 900 become 100 at the end and 200 at the start.
  const uint32_t head = std::min(bytes, bytes_ - offset);
  first = {data_.data() + offset, head};
  if (head < bytes) second = {data_.data(), bytes - head};
  return true;
}

void SoftSoundBuffer::unlock() { mutex_.unlock(); }

// Leaves passesDone_ alone; the count restarts only in setPassLimit.
void SoftSoundBuffer::play(bool looping) {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = true;
  looping_ = looping;
  reachedEnd_ = false;
}

void SoftSoundBuffer::stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
}

bool SoftSoundBuffer::isPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_;
}

bool SoftSoundBuffer::hasReachedEnd() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reachedEnd_;
}

void SoftSoundBuffer::setPassLimit(int32_t passes) {
  std::lock_guard<std::mutex> lock(mutex_);
  passLimit_ = passes;
  passesDone_ = 0;
}

void SoftSoundBuffer::getCurrentPosition(uint32_t* play, uint32_t* write) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint32_t cursor = frame_ * format_.blockAlign();
  if (play != nullptr) *play = cursor;
  if (write != nullptr) {
    // One block of 4-byte frames is 4096 bytes, so in an 8192-byte ring a play cursor at 6000 puts
    // the write cursor at 1904.
    const uint64_t ahead = static_cast<uint64_t>(SoftMixer::BlockFrames) * format_.blockAlign();
    *write = static_cast<uint32_t>((cursor + ahead) % bytes_);
  }
}

void SoftSoundBuffer::setCurrentPosition(uint32_t offset) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An offset past the end wraps, and one inside a frame drops to that frame's start: with 4-byte
  // frames, 4103 gives frame 1025.
  frame_ = (offset % bytes_) / format_.blockAlign();
  fraction_ = 0.0;
}

bool SoftSoundBuffer::setVolume(int32_t hundredthsDb) {
  if (hundredthsDb < VolumeMin || hundredthsDb > VolumeMax) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  volume_ = hundredthsDb;
  return true;
}

int32_t SoftSoundBuffer::getVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return volume_;
}

bool SoftSoundBuffer::setPan(int32_t hundredthsDb) {
  if (hundredthsDb < PanLeft || hundredthsDb > PanRight) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  pan_ = hundredthsDb;
  return true;
}

int32_t SoftSoundBuffer::getPan() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pan_;
}

bool SoftSoundBuffer::setFrequency(uint32_t hertz) {
  if (hertz == 0) hertz = format_.sampleRate;
  if (hertz < static_cast<uint32_t>(MinFrequency) || hertz > static_cast<uint32_t>(MaxFrequency)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  frequency_ = hertz;
  return true;
}

uint32_t SoftSoundBuffer::getFrequency() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frequency_;
}

bool SoftSoundBuffer::setNotifications(std::vector<Notification> notifications) {
  // The whole list is checked before anything changes, so one bad entry leaves the old
  // notifications in place. mixInto relies on these checks when it sets events.
  for (const Notification& n : notifications) {
    if (n.offset >= bytes_ || !n.events || n.event < 0 || n.event >= n.events->count()) return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  notifications_ = std::move(notifications);
  return true;
}

// The mixing loop for one sample format.
template <int Channels, int Bits>
static uint64_t mixFrames(const uint8_t* data, uint32_t frameCount, uint32_t& frame, double& fraction, double step,
                          bool looping, int32_t passLimit, int32_t& passesDone, bool& playing, bool& reachedEnd,
                          float left, float right, float* out, uint32_t frames) {
  constexpr uint32_t bytesPerFrame = Channels * (Bits / 8);
  uint64_t advanced = 0;
  for (uint32_t i = 0; i < frames; ++i) {
    uint32_t next = frame + 1;
    // The last frame blends into the first when looping; otherwise it blends with itself, so
    // nothing past the data is read.
    if (next == frameCount) next = looping ? 0 : frame;
    const uint8_t* a = data + static_cast<size_t>(frame) * bytesPerFrame;
    const uint8_t* b = data + static_cast<size_t>(next) * bytesPerFrame;
    const float t = static_cast<float>(fraction);
    const float a0 = sampleValue<Bits>(a);
    const float l = a0 + (sampleValue<Bits>(b) - a0) * t;
    float r = l;
    if constexpr (Channels == 2) {
      const float a1 = sampleValue<Bits>(a + Bits / 8);
      r = a1 + (sampleValue<Bits>(b + Bits / 8) - a1) * t;
    }
    out[2 * i] += l * left;
    out[2 * i + 1] += r * right;

    fraction += step;
    // One output frame can cross several source frames: at 96000 Hz the step is 2, while at 44100
    // Hz it is 0.91875 and some output frames cross none.
    while (fraction >= 1.0) {
      fraction -= 1.0;
      ++advanced;
      if (++frame < frameCount) continue;
      // The cursor returns to the start even when playback ends here, so a later play begins from
      // the top.
      frame = 0;
      ++passesDone;
      if (!looping || (passLimit > 0 && passesDone >= passLimit)) {
        playing = false;
        reachedEnd = true;
        fraction = 0.0;
        // The rest of the block gets nothing from this buffer; the frames counted so far still let
        // notifications near the end fire.
        return advanced;
      }
    }
  }
  return advanced;
}

void SoftSoundBuffer::mixInto(float* out, uint32_t frames, uint32_t outputRate) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!playing_ || frames_ == 0) return;

  const float gain = gainFromHundredthsDb(volume_);
  float left = gain;
  float right = gain;
  // Pan only lowers the opposite side: 602 halves the left and leaves the right at full gain, and
  // 10000 silences the left.
  if (pan_ > 0) left *= gainFromHundredthsDb(-pan_);
  if (pan_ < 0) right *= gainFromHundredthsDb(pan_);
  const double step = static_cast<double>(frequency_) / outputRate;
  // Saved before the kernel moves frame_, because the notification test below measures from the
  // block's start.
  const uint32_t startFrame = frame_;

  uint64_t advanced = 0;
  const auto run = [&](auto kernel) {
    advanced = kernel(data_.data(), frames_, frame_, fraction_, step, looping_, passLimit_, passesDone_, playing_,
                      reachedEnd_, left, right, out, frames);
  };
  // createBuffer admits just these four formats, so exactly one kernel runs.
  if (format_.channels == 1 && format_.bitsPerSample == 8) run(mixFrames<1, 8>);
  if (format_.channels == 2 && format_.bitsPerSample == 8) run(mixFrames<2, 8>);
  if (format_.channels == 1 && format_.bitsPerSample == 16) run(mixFrames<1, 16>);
  if (format_.channels == 2 && format_.bitsPerSample == 16) run(mixFrames<2, 16>);

  // A notification fires once the cursor has moved past its frame.
  for (const Notification& n : notifications_) {
    const uint32_t frame = n.offset / format_.blockAlign();
    // Distance runs forward around the ring. With 1000 frames, a start at 990 and 20 frames
    // advanced, frame 5 lies 15 ahead and fires, while frame 10 lies 20 ahead and waits for the
    // next block. Several laps in one block still set the event once.
    const uint64_t distance = (static_cast<uint64_t>(frame) + frames_ - startFrame) % frames_;
    if (distance < advanced) n.events->set(n.event);
  }
}

}  // namespace vx
