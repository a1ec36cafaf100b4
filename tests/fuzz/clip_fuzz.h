#pragma once
// What the clip fuzzers do with one input, shared with the unit test that
// replays the inputs they found: open the bytes as a clip and, when that
// works, read it to its end in uneven pieces, seek to the loop start and
// read again. Broken invariants trap, so the fuzzer reports them.
#include <ogg/ogg.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "vx/archive/datastream.h"
#include "vx/audio/vorbisfile.h"
#include "vx/audio/wavefile.h"

namespace orrin::fuzz {

// Sets the checksum of every complete Ogg page in the bytes right, so that
// changed pages reach the Vorbis decoder instead of failing their check.
inline void refreshOggChecksums(uint8_t* data, size_t size) {
  size_t at = 0;
  while (at + 27 <= size) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t segments = data[at + 26];
    const size_t headerLength = 27 + segments;
    if (at + headerLength > size) break;
    size_t bodyLength = 0;
    for (size_t i = 0; i < segments; ++i) bodyLength += data[at + 27 + i];
    if (at + headerLength + bodyLength > size) break;
    ogg_page page;
    page.header = data + at;
    page.header_len = static_cast<long>(headerLength);
    page.body = data + at + headerLength;
    page.body_len = static_cast<long>(bodyLength);
    ogg_page_checksum_set(&page);
    at += headerLength + bodyLength;
  }
}

inline std::shared_ptr<vx::DataStream> memoryStream(const uint8_t* data, size_t size) {
  auto stream = std::make_shared<vx::MemoryStream>(nullptr, size);
  if (size > 0) stream->write(data, size);
  stream->seek(0);
  return stream;
}

// Reads to the end; traps when reads stop making progress without ending.
inline uint64_t readToEnd(vx::AudioClip& clip) {
  static const uint32_t sizes[] = {4096, 1, 333, 65536, 2, 1000};
  std::vector<uint8_t> buffer(65536);
  uint64_t total = 0;
  int idle = 0;
  for (size_t i = 0;; ++i) {
    const uint32_t size = sizes[i % (sizeof(sizes) / sizeof(sizes[0]))];
    uint32_t got = 0;
    const bool ended = clip.read(buffer.data(), size, got);
    if (got > size) __builtin_trap();
    total += got;
    if (ended) {
      for (uint32_t b = got; b < size; ++b) {
        if (buffer[b] != 0) __builtin_trap();  // the rest of an ending read is silence
      }
      return total;
    }
    idle = got == 0 ? idle + 1 : 0;
    if (idle > 1000) __builtin_trap();
  }
}

inline void exerciseClip(vx::AudioClip& clip, bool exactLength) {
  if (clip.getFrames() < 0 || clip.getChannels() <= 0 || clip.getBytesPerSample() <= 0 || clip.getSampleRate() <= 0) {
    __builtin_trap();
  }
  const uint64_t first = readToEnd(clip);
  if (exactLength && first != clip.getTotalBytes()) __builtin_trap();
  clip.seek(clip.getLoopStart());
  readToEnd(clip);
  clip.seek(clip.getLength() / 2);
  readToEnd(clip);
}

inline void runVorbis(const uint8_t* data, size_t size) {
  vx::VorbisFile clip(1);
  if (clip.openStream(memoryStream(data, size))) exerciseClip(clip, false);
}

inline void runWave(const uint8_t* data, size_t size) {
  vx::WaveFile clip(1);
  if (clip.openStream(memoryStream(data, size))) exerciseClip(clip, true);
}

}  // namespace orrin::fuzz
