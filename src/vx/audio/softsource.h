#pragma once
// A source that plays through the software mixer. A clip of at most one
// second is decoded once into a static buffer of its own length; a longer one
// streams through a one-second ring that its refill thread ("[vx] AudioSource")
// tops up half a second at a time. The main thread talks to the refill thread
// only through five events and the join in stop.
#include <atomic>
#include <cstdint>
#include <memory>

#include "vx/audio/audiosource.h"
#include "vx/audio/eventset.h"
#include "vx/audio/softsoundbuffer.h"
#include "vx/platform/thread.h"

namespace vx {

class SoftMixer;

class SoftSource : public AudioSource {
 public:
  enum Event { Stop = 0, Pause = 1, Resume = 2, Half = 3, End = 4, EventCount = 5 };

  SoftSource(std::shared_ptr<SoftMixer> mixer, int category);
  ~SoftSource() override;

  // Stops a previous run, then starts the refill thread. Nothing without a
  // prepared buffer.
  void play(int32_t loopCount) override;
  // Ends the refill thread and waits for it; the events are cleared so that
  // nothing stale reaches the next play. Not from the refill thread itself.
  void stop() override;
  void pause() override;
  bool isPlaying() const override { return running_; }
  // The buffer is sounding (false while paused).
  bool isBufferPlaying() const override;

  void setPriority(int priority) override;
  // Applied when a buffer exists and the value differs from the stored one.
  void setFrequency(int hertz) override;
  // Clamped to 0..1; applied and stored only when a buffer exists and the value changes.
  void setVolume(float gain) override;
  // Clamped to -1..1; likewise.
  void setPan(float pan) override;

  // Creates the buffer for the clip (static or streaming), its events and notifications.
  bool prepare() override;
  void release() override;

  // For tests: the buffer (null before prepare) and its events.
  SoftSoundBuffer* getBuffer() const { return buffer_.get(); }
  const std::shared_ptr<EventSet>& getEvents() const { return events_; }
  bool isStatic() const { return static_; }

 private:
  void run(int32_t loopCount);
  void writeBuffer(uint32_t offset, const uint8_t* bytes, uint32_t size);
  bool playCursorWithin(uint32_t begin, uint32_t end) const;

  std::shared_ptr<SoftMixer> mixer_;
  std::unique_ptr<SoftSoundBuffer> buffer_;
  std::shared_ptr<EventSet> events_;
  std::atomic<bool> running_{false};
  bool static_ = false;
  bool paused_ = false;
  uint32_t bufferBytes_ = 0;
  uint32_t halfBytes_ = 0;  // the first half; the second holds the rest
  Thread thread_;
};

}  // namespace vx
