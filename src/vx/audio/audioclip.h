#pragma once
// A sound clip: a file of the game's data turned into interleaved PCM for a
// source. The base class is a silent, empty clip; VorbisFile and WaveFile
// read real files. Clips find their file by id in the archive system, so
// they never see paths. A clip is used by one thread at a time.
#include <cstdint>
#include <memory>

namespace vx {

class AudioClip {
 public:
  explicit AudioClip(uint32_t id) : id_(id) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  virtual ~AudioClip() = default;

  // Finds and opens the file; the empty clip has nothing to open.
  virtual bool open() { return true; }
  virtual void close() {}
  // Fills `buffer` with up to `size` bytes and sets `got` to the bytes
  // produced. True when the end of the clip was reached, in which case the
  // bytes after `got` up to `size` are zero; false when the buffer was filled
  // and data remains, and for a size of 0. The empty clip ends at once and
  // writes nothing.
  virtual bool read(void* buffer, uint32_t size, uint32_t& got) {
    (void)buffer;
    (void)size;
    got = 0;
    return true;
  }
  // Moves the read position to a time in seconds.
  virtual void seek(double seconds) { (void)seconds; }

  uint32_t getId() const { return id_; }
  bool isStreamable() const { return streaming_ != 0; }
  int getChannels() const { return channels_; }
  int getBytesPerSample() const { return bytesPerSample_; }
  int getSampleRate() const { return sampleRate_; }
  int getFrames() const { return frames_; }
  double getLoopStart() const { return loopStart_; }
  double getLength() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
  // channels × bytes per sample × frames.
  uint64_t getTotalBytes() const;

 protected:
  uint32_t id_;
  int32_t streaming_ = 1;
  int16_t channels_ = 2;
  int16_t bytesPerSample_ = 2;
  int32_t sampleRate_ = 44100;
  int32_t frames_ = 0;
  double loopStart_ = 0.0;  // seconds
};

// The clip for a file id: Ogg Vorbis if it opens as such, else PCM WAVE,
// else the empty clip. Never null; the clip comes back opened.
std::unique_ptr<AudioClip> createAudioClip(uint32_t id);

}  // namespace vx
