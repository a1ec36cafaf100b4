/*
 * Indexes a whole WebM file once and then reads single frames from it by position. open() lets the
 * parser run through the stream while IndexBuilder records tracks, clusters, blocks and frame
 * positions, without keeping frame data. The three lists are linked by index: a cluster names a
 * range of blocks, and a block names a range of frames. readFrame() walks them with the cursor
 * cluster_, block_ and frame_, which rewind() and seek() move. Block times are held in nanoseconds
 * and handed out in microseconds.
 */
#include "vx/movie/webmdemuxer.h"

#include <cmath>
#include <limits>

#include <webm/callback.h>
#include <webm/webm_parser.h>

#include "vx/archive/archivesystem.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

constexpr uint64_t kTrackVideo = 1;
constexpr uint64_t kTrackAudio = 2;

int64_t clampToInt64(__int128 v) {
  if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// A cast from a double outside the int64_t range is undefined, so the limits sit slightly inside
// it. NaN fails the first test and gives the minimum.
int64_t clampToInt64(double v) {
  if (!(v > -9.2e18)) return std::numeric_limits<int64_t>::min();
  if (!(v < 9.2e18)) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(v);
}

}  // namespace

// Collects what the parser reports into the demuxer's index. Elements whose
// declared size runs past the end of the file are refused before the parser
// reads (or allocates for) them.
class WebmDemuxer::IndexBuilder final : public webm::Callback {
 public:
  IndexBuilder(WebmDemuxer& demuxer, uint64_t fileSize) : d_(demuxer), fileSize_(fileSize) {}

  // buildIndex() accepts a file only if all four were seen.
  bool sawEbml = false;
  bool sawSegment = false;
  bool sawInfo = false;
  bool sawTracks = false;

  webm::Status OnElementBegin(const webm::ElementMetadata& m, webm::Action* action) override {
    *action = webm::Action::kRead;
    if (m.id == webm::Id::kTracks) sawTracks = true;
    if (m.size != webm::kUnknownElementSize && m.position != webm::kUnknownElementPosition &&
        m.header_size != webm::kUnknownHeaderSize) {
      // The comparison with the wrapped sum catches overflow, and subtracting start from the file
      // size avoids a second one. In a file of 1000 bytes, an element at 100 with a 12-byte header
      // may hold up to 888 bytes. Elements of unknown size are let through, since they declare
      // nothing to compare.
      const uint64_t start = m.position + m.header_size;
      if (start < m.position || start > fileSize_ || m.size > fileSize_ - start)
        return webm::Status(webm::Status::kInvalidElementSize);
    }
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnEbml(const webm::ElementMetadata&, const webm::Ebml& ebml) override {
    // The limits every Matroska reader assumes; a document type must be named.
    if (ebml.ebml_max_id_length.value() > 4 || ebml.ebml_max_size_length.value() > 8 ||
        ebml.doc_type.value().empty() || ebml.doc_type_read_version.value() == 0)
      return webm::Status(webm::Status::kInvalidElementValue);
    sawEbml = true;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnSegmentBegin(const webm::ElementMetadata&, webm::Action* action) override {
    *action = webm::Action::kRead;
    // The EBML header has to come first, and a second segment is refused because all indexes and
    // times here belong to one segment.
    if (!sawEbml || sawSegment) return webm::Status(webm::Status::kInvalidElementValue);
    sawSegment = true;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
    sawInfo = true;
    // Nanoseconds per tick. addBlock() uses the value current at that moment, so blocks that
    // precede the Info element are timed with the default of 1000000, which is one millisecond.
    scale_ = info.timecode_scale.value();
    // The duration is given in ticks; -1 marks one that is absent, negative or not finite.
    if (info.duration.is_present() && info.duration.value() >= 0.0 && std::isfinite(info.duration.value()))
      d_.durationNs_ = clampToInt64(info.duration.value() * static_cast<double>(scale_));
    else
      d_.durationNs_ = -1;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& entry) override {
    Track t;
    t.number = entry.track_number.value();
    t.type = static_cast<uint64_t>(entry.track_type.value());
    t.codecId = entry.codec_id.value();
    t.codecPrivate = entry.codec_private.value();
    if (entry.video.is_present()) {
      t.pixelWidth = entry.video.value().pixel_width.value();
      t.pixelHeight = entry.video.value().pixel_height.value();
    }
    if (entry.audio.is_present()) {
      t.sampleRate = entry.audio.value().sampling_frequency.value();
      t.channels = entry.audio.value().channels.value();
    }
    d_.tracks_.push_back(std::move(t));
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                              webm::Action* action) override {
    *action = webm::Action::kRead;
    // Positions in the lists are stored as uint32_t, so each list stops growing before its index
    // would no longer fit.
    if (d_.clusters_.size() >= std::numeric_limits<uint32_t>::max()) return webm::Status(webm::Status::kElementOverflow);
    clusterTime_ = cluster.timecode.value();
    // The cluster's range starts at the next block to be added; addBlock() raises its count.
    d_.clusters_.push_back({static_cast<uint32_t>(d_.blocks_.size()), 0});
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                  webm::Action* action) override {
    *action = webm::Action::kRead;
    return addBlock(block, block.is_key_frame);
  }

  webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action) override {
    *action = webm::Action::kRead;
    // A plain Block carries no key flag of its own. It starts as false, and OnBlockGroupEnd()
    // decides once the references of the group are known.
    return addBlock(block, false);
  }

  webm::Status OnBlockGroupEnd(const webm::ElementMetadata&, const webm::BlockGroup& group) override {
    // A block that refers to no other frame is a key frame.
    if (inBlockGroup_ && !d_.blocks_.empty() && group.references.empty()) d_.blocks_.back().key = true;
    inBlockGroup_ = false;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnBlockGroupBegin(const webm::ElementMetadata&, webm::Action* action) override {
    *action = webm::Action::kRead;
    inBlockGroup_ = true;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnFrame(const webm::FrameMetadata& m, webm::Reader* reader, std::uint64_t* remaining) override {
    if (*remaining == m.size) {  // first call for this frame (a partial skip calls again)
      if (d_.blocks_.empty() || d_.frames_.size() >= std::numeric_limits<uint32_t>::max())
        return webm::Status(webm::Status::kElementOverflow);
      // Only the place and size are kept. The base class call below skips the payload, which
      // readFrame() later fetches from the stream.
      d_.frames_.push_back({m.position, m.size});
      ++d_.blocks_.back().frameCount;
    }
    return webm::Callback::OnFrame(m, reader, remaining);
  }

 private:
  // Appends a block to the latest cluster. Its frames follow through OnFrame(), so firstFrame is
  // the current end of the frame list and frameCount starts at 0.
  webm::Status addBlock(const webm::Block& block, bool key) {
    if (d_.clusters_.empty() || d_.blocks_.size() >= std::numeric_limits<uint32_t>::max())
      return webm::Status(webm::Status::kElementOverflow);
    // A block's timecode is signed and relative to its cluster: cluster 5000 and block -20 make
    // 4980 ticks, or 4980000000 ns at the default scale. The wider type holds the unsigned cluster
    // time together with a negative offset, and the result is clamped afterwards.
    const __int128 ticks = static_cast<__int128>(clusterTime_) + block.timecode;
    Block b;
    b.track = block.track_number;
    b.timeNs = clampToInt64(ticks * static_cast<__int128>(scale_));
    b.cluster = static_cast<uint32_t>(d_.clusters_.size() - 1);
    b.firstFrame = static_cast<uint32_t>(d_.frames_.size());
    b.frameCount = 0;
    b.key = key;
    d_.blocks_.push_back(b);
    ++d_.clusters_.back().blockCount;
    return webm::Status(webm::Status::kOkCompleted);
  }

  WebmDemuxer& d_;
  uint64_t fileSize_;
  uint64_t scale_ = 1000000;
  uint64_t clusterTime_ = 0;
  bool inBlockGroup_ = false;
};

bool WebmDemuxer::open(WStringView path) {
  ArchiveSystem* archives = ArchiveSystem::get();
  if (!archives) return false;
  return open(archives->openFile(makeStringId(path)));
}

// Drops the previous movie first, so a failed open does not bring it back. opened_ becomes true
// only when the index is complete and a playable track was found.
bool WebmDemuxer::open(std::shared_ptr<DataStream> stream) {
  close();
  if (!stream || !stream->isOpen()) return false;
  reader_.setStream(std::move(stream));
  if (!buildIndex()) return false;

  // The track pointers refer to elements of tracks_, so they are taken only now that the list has
  // stopped growing. The first track of each type with a supported codec wins: an unknown video
  // codec followed by V_VP9 selects the second track.
  for (const Track& t : tracks_) {
    if (t.type == kTrackVideo && !videoTrack_) {
      if (t.codecId == "V_VP8") videoCodec_ = VideoCodec::VP8;
      else if (t.codecId == "V_VP9") videoCodec_ = VideoCodec::VP9;
      if (videoCodec_ != VideoCodec::None) videoTrack_ = &t;
    } else if (t.type == kTrackAudio && !audioTrack_) {
      if (t.codecId == "A_VORBIS") audioCodec_ = AudioCodec::Vorbis;
      else if (t.codecId == "A_OPUS") audioCodec_ = AudioCodec::Opus;
      if (audioCodec_ != AudioCodec::None) audioTrack_ = &t;
    }
  }
  if (!videoTrack_ && !audioTrack_) return false;
  opened_ = true;
  return true;
}

bool WebmDemuxer::buildIndex() {
  DataStream& stream = *reader_.getStream();
  stream.seek(0);
  IndexBuilder builder(*this, stream.size());
  webm::WebmParser parser;
  const webm::Status status = parser.Feed(&builder, &reader_);
  // A parse that stops before the end counts as a failure too, so a partial index is not used.
  if (!status.completed_ok()) return false;
  return builder.sawEbml && builder.sawSegment && builder.sawInfo && builder.sawTracks;
}

void WebmDemuxer::close() {
  reader_.setStream(nullptr);
  tracks_.clear();
  clusters_.clear();
  blocks_.clear();
  frames_.clear();
  durationNs_ = -1;
  videoCodec_ = VideoCodec::None;
  audioCodec_ = AudioCodec::None;
  videoTrack_ = nullptr;
  audioTrack_ = nullptr;
  rewind();
  opened_ = false;
}

// Puts the cursor before the first cluster and clears the end mark. The index and the chosen
// tracks stay.
void WebmDemuxer::rewind() {
  cluster_ = -1;
  block_ = -1;
  frame_ = 0;
  endOfStream_ = false;
}

// Delivers the next frame in file order into the packet of its track; the other packet keeps size
// 0. A null packet means that its track is skipped. False means either the end, where endOfStream_
// is set, or a frame that could not be read.
bool WebmDemuxer::readFrame(AvPacket* video, AvPacket* audio) {
  if (video) video->size = 0;
  if (audio) audio->size = 0;
  const uint64_t videoNumber = (video && videoTrack_) ? videoTrack_->number : 0;
  const uint64_t audioNumber = (audio && audioTrack_) ? audioTrack_->number : 0;
  if ((videoNumber == 0 && audioNumber == 0) || endOfStream_) return false;
  if (clusters_.empty()) {
    endOfStream_ = true;
    return false;
  }
  if (cluster_ < 0) {
    cluster_ = 0;
    block_ = -1;
  }
  for (;;) {
    // Stays on a block until its frames are used up: a block with three laced frames serves three
    // calls. Blocks of other tracks are passed over.
    if (block_ >= 0) {
      const Block& b = blocks_[static_cast<size_t>(block_)];
      if (frame_ < b.frameCount && (b.track == videoNumber || b.track == audioNumber)) break;
    }
    const Cluster& c = clusters_[static_cast<size_t>(cluster_)];
    // A block_ of -1 stands for the start of the cluster. A cluster without blocks fails the range
    // test at once, and the loop moves on to the next.
    const int64_t next = block_ < 0 ? c.firstBlock : block_ + 1;
    if (next < static_cast<int64_t>(c.firstBlock) + c.blockCount) {
      block_ = next;
    } else {
      if (static_cast<size_t>(cluster_) + 1 >= clusters_.size()) {
        endOfStream_ = true;
        return false;
      }
      ++cluster_;
      block_ = -1;
    }
    frame_ = 0;
  }

  const Block& b = blocks_[static_cast<size_t>(block_)];
  AvPacket* packet = b.track == videoNumber ? video : audio;
  const Frame& f = frames_[b.firstFrame + frame_];
  // Advances before anything can fail, so a call after a failed read goes on with the following
  // frame and does not repeat this one.
  ++frame_;
  if (f.size > std::numeric_limits<uint32_t>::max()) return false;
  const auto size = static_cast<uint32_t>(f.size);
  if (!packet->reserve(size)) return false;
  packet->size = size;
  // Laced frames all receive the time of their block.
  packet->time = b.timeNs / 1000;
  packet->key = b.key ? 1 : 0;
  if (reader_.read(static_cast<int64_t>(f.position), size, packet->data) != 0) {
    packet->size = 0;
    return false;
  }
  return true;
}

// Moves to the cluster that holds the last video key frame at or before the given time, or the
// last audio block if there is no such key frame. With key frames at 0, 4 and 8 s, 6.5 s leads to
// the one at 4 s. Reading resumes at the start of that cluster, so earlier frames may come first.
// Zero, negative and NaN times change nothing, and endOfStream_ is not cleared: after the end,
// rewind() has to come first.
void WebmDemuxer::seek(double seconds) {
  if (!(seconds > 0.0)) return;
  const int64_t ns = clampToInt64(seconds * 1e9);
  auto findLast = [&](const Track* track, bool keyOnly) -> const Block* {
    if (!track) return nullptr;
    const Block* found = nullptr;
    for (const Block& b : blocks_) {
      if (b.track != track->number || b.timeNs > ns || (keyOnly && !b.key)) continue;
      // Scans all blocks because their times need not rise in file order; on equal times the later
      // block wins.
      if (!found || b.timeNs >= found->timeNs) found = &b;
    }
    return found;
  };
  const Block* found = findLast(videoTrack_, true);
  if (!found) found = findLast(audioTrack_, false);
  if (!found) return;
  cluster_ = found->cluster;
  block_ = -1;
  frame_ = 0;
}

// An unknown duration comes out as a tiny negative number, -1e-9, so test for below zero.
double WebmDemuxer::getDuration() const { return static_cast<double>(durationNs_) * 1e-9; }
uint32_t WebmDemuxer::getWidth() const {
  // Clamped, not truncated: a width of 4294967297 would otherwise turn into 1 and pass as a valid
  // size.
  return videoTrack_ ? static_cast<uint32_t>(std::min<uint64_t>(videoTrack_->pixelWidth, UINT32_MAX)) : 0;
}
uint32_t WebmDemuxer::getHeight() const {
  return videoTrack_ ? static_cast<uint32_t>(std::min<uint64_t>(videoTrack_->pixelHeight, UINT32_MAX)) : 0;
}
uint32_t WebmDemuxer::getSampleRate() const {
  // The negated test also turns NaN into 0. Fractions are dropped, so 44100.5 gives 44100.
  if (!audioTrack_ || !(audioTrack_->sampleRate > 0.0)) return 0;
  return audioTrack_->sampleRate >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(audioTrack_->sampleRate);
}
uint32_t WebmDemuxer::getChannels() const {
  return audioTrack_ ? static_cast<uint32_t>(std::min<uint64_t>(audioTrack_->channels, UINT32_MAX)) : 0;
}
const std::vector<uint8_t>& WebmDemuxer::getAudioCodecPrivate() const {
  // Lets the function return a reference without an audio track. With one, the reference points
  // into tracks_ and lasts until the next open() or close().
  static const std::vector<uint8_t> kNone;
  return audioTrack_ ? audioTrack_->codecPrivate : kNone;
}

// The latest block time among the chosen tracks, which need not belong to the last block in the
// file. It is 0 if they have no blocks or only negative times.
int64_t WebmDemuxer::getLastTimeNs() const {
  int64_t last = 0;
  for (const Block& b : blocks_) {
    if ((videoTrack_ && b.track == videoTrack_->number) || (audioTrack_ && b.track == audioTrack_->number))
      last = std::max(last, b.timeNs);
  }
  return last;
}

}  // namespace vx
