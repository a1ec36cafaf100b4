/*
 * Serialises tracks and timed blocks into one WebM file in memory. Each element is an ID, a size
 * and a body, so nested elements are built from the inside out: a child is appended to its
 * parent's buffer, and the finished parent to the next one. Blocks are taken in the order given
 * and grouped into clusters, while the places of clusters opened by video key frames are collected
 * for the index at the end.
 */
#include "movie/webmwriter.h"

#include <cstring>

namespace orrin::movie {

namespace {

using Bytes = std::vector<uint8_t>;

void putId(Bytes& out, uint32_t id) {
  // An ID carries its own length marker in its top bits, so it is written as it stands without
  // leading zero bytes: 0xAE takes one byte, 0x4286 two.
  int n = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(id >> (8 * i)));
}

// Sizes always take 8 bytes: simple, and any size fits.
void putSize(Bytes& out, uint64_t size) {
  // The leading 0x01 announces an eight-byte size, which leaves 56 bits for the value: 300 becomes
  // 01 00 00 00 00 00 01 2C.
  out.push_back(0x01);
  for (int i = 6; i >= 0; --i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
}

void element(Bytes& out, uint32_t id, const Bytes& body) {
  putId(out, id);
  putSize(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
}

void uintElement(Bytes& out, uint32_t id, uint64_t v) {
  Bytes body;
  // Finds the fewest bytes that hold v, with one byte for 0. 1000000 is 0x0F4240 and takes three.
  // The n < 8 test also prevents a shift by 64 bits, which is undefined.
  int n = 1;
  while (n < 8 && (v >> (8 * n)) != 0) ++n;
  for (int i = n - 1; i >= 0; --i) body.push_back(static_cast<uint8_t>(v >> (8 * i)));
  element(out, id, body);
}

void floatElement(Bytes& out, uint32_t id, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  Bytes body;
  // Shifting the bit pattern out from the top gives big-endian order on any host.
  for (int i = 7; i >= 0; --i) body.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  element(out, id, body);
}

void stringElement(Bytes& out, uint32_t id, const std::string& s) { element(out, id, Bytes(s.begin(), s.end())); }

constexpr uint32_t kEbml = 0x1A45DFA3, kSegment = 0x18538067, kInfo = 0x1549A966, kTracks = 0x1654AE6B,
                   kTrackEntry = 0xAE, kCluster = 0x1F43B675, kCues = 0x1C53BB6B, kCuePoint = 0xBB,
                   kSimpleBlock = 0xA3, kVideo = 0xE0, kAudio = 0xE1;

}  // namespace

// Layout: the packet count minus one, the size of every packet but the last, then all the bytes. A
// reader finds the last size from what remains. The count is one byte, so at most 256 packets fit.
Bytes xiphLace(const std::vector<Bytes>& packets) {
  Bytes out;
  if (packets.empty()) return out;
  out.push_back(static_cast<uint8_t>(packets.size() - 1));
  for (size_t i = 0; i + 1 < packets.size(); ++i) {
    size_t n = packets[i].size();
    // A size is a run of 255s closed by a smaller byte: 600 is 255, 255, 90. An exact 255 needs a
    // closing 0, hence >= and not >.
    while (n >= 255) {
      out.push_back(255);
      n -= 255;
    }
    out.push_back(static_cast<uint8_t>(n));
  }
  for (const Bytes& p : packets) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes writeWebm(const WebmMovie& movie) {
  Bytes file;
  {
    Bytes h;
    uintElement(h, 0x4286, 1);  // EBMLVersion
    uintElement(h, 0x42F7, 1);  // EBMLReadVersion
    uintElement(h, 0x42F2, 4);  // EBMLMaxIDLength
    uintElement(h, 0x42F3, 8);  // EBMLMaxSizeLength
    stringElement(h, 0x4282, "webm");
    uintElement(h, 0x4287, 2);  // DocTypeVersion
    uintElement(h, 0x4285, 2);  // DocTypeReadVersion
    element(file, kEbml, h);
  }

  Bytes segment;
  {
    Bytes info;
    uintElement(info, 0x2AD7B1, 1000000);  // TimecodeScale: 1 ms
    if (movie.durationMs >= 0.0) floatElement(info, 0x4489, movie.durationMs);
    stringElement(info, 0x4D80, "orrin movie-build");
    stringElement(info, 0x5741, "orrin movie-build");
    element(segment, kInfo, info);
  }
  {
    Bytes tracks;
    for (const WebmTrack& t : movie.tracks) {
      Bytes e;
      uintElement(e, 0xD7, t.number);
      uintElement(e, 0x73C5, t.number);  // TrackUID
      uintElement(e, 0x83, t.type);
      uintElement(e, 0x9C, 0);           // FlagLacing
      stringElement(e, 0x86, t.codecId);
      if (!t.codecPrivate.empty()) element(e, 0x63A2, t.codecPrivate);
      if (t.type == 1) {
        Bytes v;
        uintElement(v, 0xB0, t.width);
        uintElement(v, 0xBA, t.height);
        element(e, kVideo, v);
      } else {
        Bytes a;
        floatElement(a, 0xB5, t.sampleRate);
        uintElement(a, 0x9F, t.channels);
        element(e, kAudio, a);
      }
      element(tracks, kTrackEntry, e);
    }
    element(segment, kTracks, tracks);
  }

  // Clusters; cue points remember each cluster's offset inside the segment.
  struct Cue {
    int64_t time;
    uint64_t track;
    // Counted from the start of the segment's body, not from the start of the file.
    uint64_t position;
  };
  std::vector<Cue> cues;
  Bytes cluster;
  int64_t clusterTime = 0;
  bool open = false;
  auto flushCluster = [&] {
    if (!open) return;
    element(segment, kCluster, cluster);
    cluster.clear();
    open = false;
  };
  for (const WebmBlock& b : movie.blocks) {
    // True only for a key block whose track is listed as video. Audio blocks are marked key as
    // well, and without the type test each would open its own cluster.
    const bool videoKey = b.key && !movie.tracks.empty() && [&] {
      for (const WebmTrack& t : movie.tracks)
        if (t.number == b.track) return t.type == 1;
      return false;
    }();
    // A block stores its time as a signed 16-bit offset from the cluster's start. With a cluster
    // at 1000 ms, a block at 33767 still fits and one at 33768 opens the next cluster.
    if (!open || videoKey || b.timeMs - clusterTime > 32767 || b.timeMs < clusterTime) {
      // Must come before the cue is recorded: only once the old cluster is in the segment does
      // segment.size() give the place where the new one will begin.
      flushCluster();
      clusterTime = b.timeMs < 0 ? 0 : b.timeMs;
      if (videoKey) cues.push_back({clusterTime, b.track, segment.size()});
      uintElement(cluster, 0xE7, static_cast<uint64_t>(clusterTime));  // Timecode
      open = true;
    }
    Bytes block;
    // The top bit marks a one-byte number, so track 2 is written as 0x82.
    block.push_back(static_cast<uint8_t>(0x80 | b.track));  // track numbers below 128
    const auto rel = static_cast<int16_t>(b.timeMs - clusterTime);
    block.push_back(static_cast<uint8_t>(static_cast<uint16_t>(rel) >> 8));
    block.push_back(static_cast<uint8_t>(rel & 0xFF));
    uint8_t flags = b.key ? 0x80 : 0x00;
    if (b.frames.size() > 1) flags |= 0x02;  // Xiph lacing
    block.push_back(flags);
    if (b.frames.size() > 1) {
      Bytes laced = xiphLace(b.frames);
      block.insert(block.end(), laced.begin(), laced.end());
    } else if (!b.frames.empty()) {
      block.insert(block.end(), b.frames[0].begin(), b.frames[0].end());
    }
    element(cluster, kSimpleBlock, block);
  }
  flushCluster();

  // Written after the clusters, when their positions are known; adding it at the end moves none of
  // them. Without video key frames there is no index.
  if (!cues.empty()) {
    Bytes c;
    for (const Cue& cue : cues) {
      Bytes point, positions;
      uintElement(point, 0xB3, static_cast<uint64_t>(cue.time));
      uintElement(positions, 0xF7, cue.track);
      uintElement(positions, 0xF1, cue.position);
      element(point, 0xB7, positions);
      element(c, kCuePoint, point);
    }
    element(segment, kCues, c);
  }
  element(file, kSegment, segment);
  return file;
}

}  // namespace orrin::movie
