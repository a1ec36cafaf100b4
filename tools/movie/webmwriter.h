#pragma once
// A minimal WebM muxer for the content tools and tests: EBML header, one
// Segment with Info (timecode scale 1 ms, Duration), Tracks, Clusters of
// SimpleBlocks and Cues. A block of several frames is written with Xiph
// lacing. A new cluster starts at each video key frame and whenever a block
// would lie more than 32 s after its cluster's start.
#include <cstdint>
#include <string>
#include <vector>

namespace orrin::movie {

struct WebmTrack {
  uint64_t number = 1;
  uint64_t type = 1;  // 1 video, 2 audio
  std::string codecId;
  std::vector<uint8_t> codecPrivate;
  uint32_t width = 0, height = 0;  // video
  double sampleRate = 0.0;         // audio
  uint32_t channels = 0;
};

struct WebmBlock {
  uint64_t track = 1;
  int64_t timeMs = 0;
  bool key = false;
  std::vector<std::vector<uint8_t>> frames;  // more than one: laced
};

struct WebmMovie {
  std::vector<WebmTrack> tracks;
  std::vector<WebmBlock> blocks;  // in file order
  double durationMs = 0.0;        // negative: no Duration element
};

std::vector<uint8_t> writeWebm(const WebmMovie& movie);

// CodecPrivate of a Vorbis track: the three header packets, Xiph-laced.
std::vector<uint8_t> xiphLace(const std::vector<std::vector<uint8_t>>& packets);

}  // namespace orrin::movie
