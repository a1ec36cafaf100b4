#pragma once
// What the movie fuzzers do with one input, shared with the unit test that
// replays the inputs they found. Demuxer: open the bytes as a WebM movie and,
// when that works, read every frame, seek to a time taken from the input and
// read again. Subtitles: load the bytes as a SUB0 file and look up a few
// times. Broken invariants trap, so the fuzzer reports them.
#include <cstdint>
#include <cstring>
#include <memory>

#include "vx/archive/datastream.h"
#include "vx/movie/subtitle.h"
#include "vx/movie/webmdemuxer.h"

namespace orrin::fuzz {

inline std::shared_ptr<vx::DataStream> bytesStream(const uint8_t* data, size_t size) {
  // An owned copy: libFuzzer's buffer must not be written, and an empty input still opens.
  void* copy = std::malloc(size ? size : 1);
  if (size) std::memcpy(copy, data, size);
  return std::make_shared<vx::MemoryStream>(copy, size, true);
}

inline void runDemuxer(const uint8_t* data, size_t size) {
  vx::WebmDemuxer demuxer;
  if (!demuxer.open(bytesStream(data, size))) return;
  vx::AvPacket video, audio;
  auto readAll = [&] {
    size_t frames = 0;
    while (demuxer.readFrame(&video, &audio)) {
      if (video.size && audio.size) __builtin_trap();  // exactly one packet per frame
      if (video.size > video.capacity || audio.size > audio.capacity) __builtin_trap();
      ++frames;
    }
    return frames;
  };
  const size_t first = readAll();
  if (!demuxer.isEndOfStream() && first == 0 && demuxer.readFrame(&video, &audio)) __builtin_trap();
  double seconds = 0.0;
  if (size >= 8) std::memcpy(&seconds, data + size - 8, 8);
  demuxer.rewind();
  demuxer.seek(seconds);
  readAll();
  (void)demuxer.getDuration();
  (void)demuxer.getAudioCodecPrivate();
}

inline void runSubtitle(const uint8_t* data, size_t size) {
  vx::Subtitle subtitle;
  auto stream = bytesStream(data, size);
  if (!subtitle.load(*stream)) return;
  for (const vx::Subtitle::Entry& e : subtitle.getEntries()) {
    for (uint32_t t : {e.start, e.end, e.start + (e.end - e.start) / 2}) {
      for (const vx::WString* text : subtitle.getTexts(t))
        if (!text) __builtin_trap();
    }
  }
  (void)subtitle.getTexts(0);
  (void)subtitle.getTexts(UINT32_MAX);
}

}  // namespace orrin::fuzz
