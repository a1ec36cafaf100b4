#pragma once
// A software sound buffer: a byte ring of PCM in its own format that the
// software mixer plays, with the behaviour of a hardware secondary buffer.
// Play and stop keep the position; a looping buffer wraps, any other stops at
// its end. The play cursor moves in mixer blocks, the write cursor is one
// block ahead. Writers lock a range as up to two regions (the second one when
// the range wraps). When the play cursor passes a notification offset, the
// mixer sets that notification's event after the block.
//
// Volume and pan are in hundredths of a decibel: volume -10000 (silence) .. 0,
// pan -10000 (left only) .. 10000 (right only). Frequency is the playback rate
// in hertz; the buffer is resampled to the mixer's rate.
//
// Buffers come from SoftMixer::createBuffer. All operations may be called from
// any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vx {

class EventSet;
class SoftMixer;

struct SoftBufferFormat {
  uint16_t channels = 2;        // 1 or 2
  uint16_t bitsPerSample = 16;  // 8 (unsigned, centred at 128) or 16 (signed little-endian)
  uint32_t sampleRate = 44100;  // MinFrequency .. MaxFrequency

  uint32_t blockAlign() const { return static_cast<uint32_t>(channels) * (bitsPerSample / 8u); }
};

class SoftSoundBuffer {
 public:
  static constexpr int32_t MinFrequency = 100;
  static constexpr int32_t MaxFrequency = 200000;
  static constexpr uint32_t MaxBytes = 0x0FFFFFFF;
  static constexpr int32_t VolumeMin = -10000;
  static constexpr int32_t VolumeMax = 0;
  static constexpr int32_t PanLeft = -10000;
  static constexpr int32_t PanRight = 10000;

  struct Notification {
    uint32_t offset;                  // byte offset in the buffer
    std::shared_ptr<EventSet> events;
    int event;                        // index in `events`
  };

  // One locked range: a pointer into the ring and its length.
  struct Region {
    uint8_t* data = nullptr;
    uint32_t bytes = 0;
  };

  SoftSoundBuffer(const SoftSoundBuffer&) = delete;
  SoftSoundBuffer& operator=(const SoftSoundBuffer&) = delete;
  ~SoftSoundBuffer();

  const SoftBufferFormat& format() const { return format_; }
  uint32_t size() const { return bytes_; }

  // Locks `bytes` bytes from `offset` (both within the buffer; bytes 0 locks
  // nothing and fails). The mixer waits while a lock is held, so the caller
  // copies and unlocks at once, on the same thread.
  bool lock(uint32_t offset, uint32_t bytes, Region& first, Region& second);
  void unlock();

  // Starts or continues from the current position. Calling it on a playing
  // buffer changes only whether it loops.
  void play(bool looping);
  // Stops; the position stays.
  void stop();
  bool isPlaying() const;
  // True once the buffer stopped by itself at its end (not looping, or its
  // pass limit reached); cleared by play.
  bool hasReachedEnd() const;
  // From now on a looping buffer stops by itself at the end of this many
  // passes through the buffer; 0 or less: no limit.
  void setPassLimit(int32_t passes);

  // Byte offsets of the play and write cursors (either may be null).
  void getCurrentPosition(uint32_t* play, uint32_t* write) const;
  void setCurrentPosition(uint32_t offset);

  // Values outside the ranges above are refused (false) and change nothing.
  bool setVolume(int32_t hundredthsDb);
  int32_t getVolume() const;
  bool setPan(int32_t hundredthsDb);
  int32_t getPan() const;
  // 0 restores the format's rate.
  bool setFrequency(uint32_t hertz);
  uint32_t getFrequency() const;

  // Replaces the notification list; offsets outside the buffer are refused.
  bool setNotifications(std::vector<Notification> notifications);

 private:
  friend class SoftMixer;
  SoftSoundBuffer(std::shared_ptr<SoftMixer> mixer, const SoftBufferFormat& format, uint32_t bytes);

  // Adds this buffer's next `frames` output frames to `out` (stereo floats at
  // `outputRate`) and sets the events of the notifications passed.
  void mixInto(float* out, uint32_t frames, uint32_t outputRate);
  float sampleAt(uint32_t frame, int channel) const;

  std::shared_ptr<SoftMixer> mixer_;
  const SoftBufferFormat format_;
  const uint32_t bytes_;
  const uint32_t frames_;
  std::vector<uint8_t> data_;

  mutable std::mutex mutex_;
  std::vector<Notification> notifications_;
  uint32_t frame_ = 0;      // play cursor, in frames
  double fraction_ = 0.0;   // between frame_ and the next frame
  bool playing_ = false;
  bool looping_ = false;
  bool reachedEnd_ = false;
  int32_t passLimit_ = 0;
  int32_t passesDone_ = 0;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  uint32_t frequency_;
};

// The linear gain of a level in hundredths of a decibel: 10^(v/2000); -10000 and below is silence.
float gainFromHundredthsDb(int32_t hundredthsDb);

}  // namespace vx
