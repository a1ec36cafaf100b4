#pragma once
// One playing instance of a clip, made by an audio device for a category.
// The base class accepts every call and never plays; SoftSource plays through
// the software mixer.
#include <cstdint>
#include <memory>

#include "vx/audio/audioclip.h"

namespace vx {

// A linear gain as hundredths of a decibel: 2000 × log10(gain), rounded,
// within -10000..0; a gain of 0 or less (or NaN) is -10000.
int32_t toDirectSoundVolume(float gain);

class AudioSource {
 public:
  static constexpr int DefaultPriority = 128;
  static constexpr int DefaultFrequency = 44100;

  explicit AudioSource(int category) : category_(static_cast<int8_t>(category)) {}
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  virtual ~AudioSource() = default;

  // Plays the clip loopCount more times after the first pass; a negative
  // count repeats until stopped.
  virtual void play(int32_t loopCount) { (void)loopCount; }
  virtual void stop() {}
  // A toggle: pauses, or resumes a paused source.
  virtual void pause() {}
  // True from play until the clip has been heard to its end or the source stopped.
  virtual bool isPlaying() const { return false; }
  virtual bool isBufferPlaying() const { return false; }

  virtual AudioClip* getClip() const { return mClip.get(); }
  virtual int getCategory() const { return category_; }
  virtual void setPriority(int priority) { (void)priority; }
  virtual int getPriority() const { return priority_; }
  virtual void setFrequency(int hertz) { (void)hertz; }
  virtual int getFrequency() const { return frequency_; }
  // Linear gain 0..1.
  virtual void setVolume(float gain) { (void)gain; }
  virtual float getVolume() const { return volume_; }
  // -1 (left) .. 1 (right).
  virtual void setPan(float pan) { (void)pan; }
  virtual float getPan() const { return pan_; }

  // Gets the platform side ready for the clip; false when it can't.
  virtual bool prepare() { return true; }
  // Stops and releases the platform side.
  virtual void release() {}

  // Releases the platform side, restores volume 1, pan 0, frequency 44100 and
  // priority 128, and drops the clip.
  void reset();
  // Takes the clip (dropping any held before) and prepares for it; on failure
  // the source is reset and false returned.
  bool setClip(std::unique_ptr<AudioClip> clip);

 protected:
  void restoreDefaults();

  std::unique_ptr<AudioClip> mClip;
  int8_t category_;
  int16_t priority_ = DefaultPriority;
  int32_t frequency_ = DefaultFrequency;
  float volume_ = 1.0f;
  float pan_ = 0.0f;
};

}  // namespace vx
