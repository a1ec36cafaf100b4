#pragma once
// The decoder thread's codecs: VP8/VP9 pictures through libvpx, Vorbis and
// Opus sound through libvorbis and libopus into 16-bit interleaved PCM. Each
// object belongs to the one thread that made it.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "vx/movie/webmdemuxer.h"

namespace vx {

// One decoded picture as libvpx hands it over: 8-bit 4:2:0 planes.
struct AvPicture {
  uint32_t width = 0, height = 0;    // display size
  uint32_t chromaShiftX = 0, chromaShiftY = 0;
  const uint8_t* planes[3] = {};     // Y, U, V
  int32_t strides[3] = {};
};

class AvVideoDecoder {
 public:
  AvVideoDecoder();
  ~AvVideoDecoder();
  AvVideoDecoder(const AvVideoDecoder&) = delete;
  AvVideoDecoder& operator=(const AvVideoDecoder&) = delete;

  // False when libvpx cannot set up the codec (or it is None).
  bool initialize(VideoCodec codec);
  bool isReady() const { return context_ != nullptr; }
  // Decodes one compressed frame; false on a decode error.
  bool decode(const uint8_t* data, uint32_t size);
  // The next picture the last decode made ready; false when there is none
  // or it is not 8-bit planar without alpha (that ends the fetching).
  bool nextPicture(AvPicture& out);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

class AvAudioDecoder {
 public:
  // Receives `frames` frames of interleaved samples; false stops the decode.
  using Sink = std::function<bool(const int16_t* samples, uint32_t frames)>;

  AvAudioDecoder();
  ~AvAudioDecoder();
  AvAudioDecoder(const AvAudioDecoder&) = delete;
  AvAudioDecoder& operator=(const AvAudioDecoder&) = delete;

  // Vorbis needs the track's set-up data (three Xiph-laced header packets)
  // and header values that match the track; Opus a rate of 48, 24, 16, 12 or
  // 8 kHz and 1 or 2 channels. False leaves no decoder.
  bool initialize(AudioCodec codec, uint32_t rate, uint32_t channels, std::span<const uint8_t> setup);
  bool isReady() const { return codec_ != AudioCodec::None; }
  uint32_t getChannels() const { return channels_; }
  // Frames per channel one hand-over to the sink holds at most.
  uint32_t getFrameCapacity() const { return frameCapacity_; }
  // Decodes one packet, handing the PCM to `sink` in pieces of at most the
  // frame capacity. False on a decode error. `frames` is the total.
  bool decode(const uint8_t* data, uint32_t size, const Sink& sink, uint32_t* frames = nullptr);

  // The three header packets of Vorbis set-up data; false when the data is
  // not three Xiph-laced packets that fit in it.
  static bool splitVorbisSetup(std::span<const uint8_t> setup, std::span<const uint8_t> packets[3]);
  // Float samples to 16 bits: x 32768, truncated toward zero, clamped.
  static int16_t floatToPcm16(float v);

 private:
  struct Vorbis;
  void release();

  AudioCodec codec_ = AudioCodec::None;
  uint32_t channels_ = 0;
  uint32_t frameCapacity_ = 0;
  std::unique_ptr<Vorbis> vorbis_;
  void* opus_ = nullptr;  // OpusDecoder
  std::vector<int16_t> pcm_;
};

}  // namespace vx
