#pragma once
// The WebM demuxer: opens a movie, chooses one video track (VP8 or VP9) and
// one audio track (Vorbis or Opus), and hands out their compressed frames one
// at a time in file order, each with its presentation time in microseconds.
//
// libwebm's callback parser walks the whole file once at open; the demuxer
// keeps what it reports as its own index of clusters, blocks and frame
// positions, so reading and seeking are plain index walks, and only frame
// bytes are read later. The player holds the demuxer; the main thread opens
// and closes it, the decoder thread reads and seeks, never both at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "vx/archive/datastream.h"
#include "vx/movie/avpacket.h"
#include "vx/movie/mkvreader.h"
#include "vx/text/wstring.h"

namespace vx {

enum class VideoCodec : int32_t { None = 0, VP8 = 1, VP9 = 2 };
enum class AudioCodec : int32_t { None = 0, Vorbis = 3, Opus = 4 };

class WebmDemuxer {
 public:
  // One entry of the file's track list, as the index keeps it.
  struct Track {
    uint64_t number = 0;
    uint64_t type = 0;  // 1 video, 2 audio
    std::string codecId;
    std::vector<uint8_t> codecPrivate;
    uint64_t pixelWidth = 0;
    uint64_t pixelHeight = 0;
    double sampleRate = 0.0;
    uint64_t channels = 0;
  };
  struct Frame {
    uint64_t position;
    uint64_t size;
  };
  struct Block {
    uint64_t track;
    int64_t timeNs;
    uint32_t cluster;
    uint32_t firstFrame;
    uint32_t frameCount;
    bool key;
  };
  struct Cluster {
    uint32_t firstBlock;
    uint32_t blockCount;
  };

  WebmDemuxer() = default;
  WebmDemuxer(const WebmDemuxer&) = delete;
  WebmDemuxer& operator=(const WebmDemuxer&) = delete;
  ~WebmDemuxer() = default;

  // Opens the movie at `path` in the archive system (by its string id).
  bool open(WStringView path);
  // Opens a stream the caller already has.
  bool open(std::shared_ptr<DataStream> stream);
  void close();

  // Fills exactly one of the packets with the next frame of its track.
  // False at the end of the stream (setting the end flag), on a read error,
  // or when there is nothing to serve. Both given packets get size 0 first.
  bool readFrame(AvPacket* video, AvPacket* audio);
  // Makes the cluster that holds `seconds` current; nothing for 0 or less.
  void seek(double seconds);
  // Forgets the read position and the end flag: reading starts again at the
  // first cluster.
  void rewind();

  bool isOpened() const { return opened_; }
  bool isEndOfStream() const { return endOfStream_; }
  VideoCodec getVideoCodec() const { return videoCodec_; }
  AudioCodec getAudioCodec() const { return audioCodec_; }
  // Seconds; -1e-9 when the file gives no duration.
  double getDuration() const;
  int64_t getDurationNs() const { return durationNs_; }
  // The latest block time of the chosen tracks, nanoseconds (0 without blocks).
  int64_t getLastTimeNs() const;
  uint32_t getWidth() const;
  uint32_t getHeight() const;
  uint32_t getSampleRate() const;
  uint32_t getChannels() const;
  const std::vector<uint8_t>& getAudioCodecPrivate() const;

  // The index (tests and diagnostics).
  const std::vector<Track>& getTracks() const { return tracks_; }
  const std::vector<Block>& getBlocks() const { return blocks_; }
  const std::vector<Cluster>& getClusters() const { return clusters_; }

 private:
  class IndexBuilder;
  bool buildIndex();

  MkvReader reader_;
  std::vector<Track> tracks_;
  std::vector<Cluster> clusters_;
  std::vector<Block> blocks_;
  std::vector<Frame> frames_;
  int64_t durationNs_ = -1;
  VideoCodec videoCodec_ = VideoCodec::None;
  AudioCodec audioCodec_ = AudioCodec::None;
  const Track* videoTrack_ = nullptr;
  const Track* audioTrack_ = nullptr;
  // Read position: the current cluster (-1: none yet), the current block
  // (-1: before the cluster's first) and the next frame of that block.
  int64_t cluster_ = -1;
  int64_t block_ = -1;
  uint32_t frame_ = 0;
  bool opened_ = false;
  bool endOfStream_ = false;
};

}  // namespace vx
