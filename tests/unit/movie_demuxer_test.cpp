// The WebM demuxer: track choice, frames in file order, lacing, end of
// stream, seeking, packet growth and refusal of broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/movie_media.h"
#include "support/temp_dir.h"
#include "vx/movie/webmdemuxer.h"

namespace {

using orrin::movie::WebmBlock;
using orrin::movie::WebmMovie;
using orrin::movie::WebmTrack;
using orrin::test::bytesStream;
using vx::AudioCodec;
using vx::AvPacket;
using vx::VideoCodec;
using vx::WebmDemuxer;

// Type 1 is a Matroska video track and type 2, in audioTrack below, an audio one. The size of
// 64x36 is only metadata, since the payloads these tests write are never decoded.
WebmTrack videoTrack(uint64_t number, const char* codec = "V_VP8") {
  WebmTrack t;
  t.number = number;
  t.type = 1;
  t.codecId = codec;
  t.width = 64;
  t.height = 36;
  return t;
}

WebmTrack audioTrack(uint64_t number, const char* codec = "A_OPUS") {
  WebmTrack t;
  t.number = number;
  t.type = 2;
  t.codecId = codec;
  t.sampleRate = 48000;
  t.channels = 2;
  return t;
}

// More than one entry in frames makes a laced block: all its frames share the one time and key
// flag. Key defaults to true, which suits audio, so only the video blocks of twentySeconds pass
// it.
WebmBlock block(uint64_t track, int64_t ms, std::vector<std::vector<uint8_t>> frames, bool key = true) {
  WebmBlock b;
  b.track = track;
  b.timeMs = ms;
  b.key = key;
  b.frames = std::move(frames);
  return b;
}

std::vector<uint8_t> bytes(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }

// Writes the movie to bytes in memory and hands back what open returned, so a caller can expect a
// refusal as well as a success.
bool openMovie(WebmDemuxer& d, const WebmMovie& m) { return d.open(bytesStream(orrin::movie::writeWebm(m))); }

// Media made by ffmpeg once for the suite.
class FfmpegMedia : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The && means the second movie is not tried when
  // the first fails; ok_ is then false and every FfmpegMedia test skips itself in SetUp.
  static void SetUpTestSuite() {
    dir_ = new orrin::test::TempDir;
    const std::string d = dir_->path() + "/";
    ok_ = orrin::test::runFfmpeg(
              "-f lavfi -i testsrc=size=64x36:rate=10:duration=1 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=1 "
              "-c:v libvpx-vp9 -b:v 100k -c:a libopus -ac 2 " + d + "vp9opus.webm") &&
          orrin::test::runFfmpeg(
              "-f lavfi -i testsrc=size=32x18:rate=5:duration=1 -f lavfi -i testsrc=size=48x26:rate=5:duration=1 "
              "-map 0 -map 1 -c:v:0 libvpx -c:v:1 libvpx-vp9 " + d + "twovideo.webm");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // A skip raised in SetUp keeps the test body from running, so no test reads a movie that was
  // never made.
  void SetUp() override {
    if (!ok_) GTEST_SKIP() << "ffmpeg could not make the test media";
  }
  static std::shared_ptr<vx::DataStream> file(const char* name) {
    return bytesStream(orrin::test::readBytes(dir_->path() + "/" + name));
  }

  // Static because SetUpTestSuite has no fixture object and gtest builds a new one for each test;
  // inline lets the initial values stand here.
  static inline orrin::test::TempDir* dir_ = nullptr;
  static inline bool ok_ = false;
};

TEST_F(FfmpegMedia, Vp9AndOpusComeBackInFileOrderEachInItsOwnPacket) {
  WebmDemuxer d;
  ASSERT_TRUE(d.open(file("vp9opus.webm")));
  EXPECT_EQ(d.getVideoCodec(), VideoCodec::VP9);
  EXPECT_EQ(d.getAudioCodec(), AudioCodec::Opus);
  EXPECT_EQ(d.getWidth(), 64u);
  EXPECT_EQ(d.getHeight(), 36u);
  EXPECT_EQ(d.getSampleRate(), 48000u);
  EXPECT_EQ(d.getChannels(), 2u);
  EXPECT_NEAR(d.getDuration(), 1.0, 0.05);

  // Walk the index's blocks of the two tracks alongside.
  std::vector<std::pair<bool, int64_t>> expected;
  // A block adds one entry per frame, all with the block's time, because readFrame hands out one
  // frame a call. Times go from nanoseconds to microseconds: 100000000 ns becomes 100000.
  for (const WebmDemuxer::Block& b : d.getBlocks())
    for (uint32_t i = 0; i < b.frameCount; ++i) expected.emplace_back(b.track == 1, b.timeNs / 1000);
  // The same two packets serve every call, so the check for exactly one non-empty packet also
  // proves that readFrame empties the one it does not fill.
  AvPacket video, audio;
  size_t n = 0, videos = 0, audios = 0;
  while (d.readFrame(&video, &audio)) {
    // Must come before the lookups in expected: one frame too many then fails here instead of
    // reading past the vector.
    ASSERT_LT(n, expected.size());
    ASSERT_NE(video.size > 0, audio.size > 0) << "exactly one packet per frame, frame " << n;
    EXPECT_EQ(video.size > 0, expected[n].first) << n;
    EXPECT_EQ((video.size > 0 ? video : audio).time, expected[n].second) << n;
    (video.size > 0 ? videos : audios)++;
    ++n;
  }
  EXPECT_EQ(n, expected.size());
  // Ten pictures a second for one second. Opus packets from ffmpeg last 20 ms by default, about 50
  // in all, so 40 leaves room at the ends.
  EXPECT_EQ(videos, 10u);
  EXPECT_GT(audios, 40u);
  // Video and audio really interleave.
  size_t switches = 0;
  // Each comparison adds 0 or 1. A file with all its video before all its audio would count a
  // single switch.
  for (size_t i = 1; i < expected.size(); ++i) switches += expected[i].first != expected[i - 1].first;
  EXPECT_GE(switches, 4u);
}

TEST_F(FfmpegMedia, OnlyTheFirstOfTwoVideoTracksIsRead) {
  WebmDemuxer d;
  ASSERT_TRUE(d.open(file("twovideo.webm")));
  EXPECT_EQ(d.getVideoCodec(), VideoCodec::VP8);
  EXPECT_EQ(d.getAudioCodec(), AudioCodec::None);
  EXPECT_EQ(d.getWidth(), 32u);
  size_t firstTrackFrames = 0;
  // Track 2 has a different size and codec, so width 32 and VP8 above show which track was chosen;
  // this count shows that none of the other track's frames slip into the reading.
  for (const WebmDemuxer::Block& b : d.getBlocks())
    if (b.track == 1) firstTrackFrames += b.frameCount;
  AvPacket video, audio;
  size_t n = 0;
  while (d.readFrame(&video, &audio)) {
    EXPECT_GT(video.size, 0u);
    EXPECT_EQ(audio.size, 0u);
    ++n;
  }
  EXPECT_EQ(n, firstTrackFrames);
  EXPECT_EQ(n, 5u);
}

// The three laced frames have unequal sizes, and each frame is filled with a byte of its own, so a
// wrong boundary between them shows up in the size or in the first or last byte.
TEST(WebmDemuxer, LacedFramesComeOneACallWithTheBlockTime) {
  WebmMovie m;
  m.tracks = {videoTrack(1), audioTrack(2)};
  m.blocks = {block(1, 0, {bytes(5, 1)}), block(2, 20, {bytes(1, 0xA), bytes(2, 0xB), bytes(300, 0xC)}),
              block(1, 40, {bytes(7, 2)})};
  m.durationMs = 60;
  WebmDemuxer d;
  ASSERT_TRUE(openMovie(d, m));
  AvPacket video, audio;
  struct Want {
    bool video;
    uint32_t size;
    uint8_t first;
    int64_t time;
  };
  // The block at 20 ms yields three reads, all at 20000 microseconds; lacing adds no offset per
  // frame.
  const Want want[] = {{true, 5, 1, 0}, {false, 1, 0xA, 20000}, {false, 2, 0xB, 20000}, {false, 300, 0xC, 20000},
                       {true, 7, 2, 40000}};
  for (const Want& w : want) {
    ASSERT_TRUE(d.readFrame(&video, &audio));
    const AvPacket& p = w.video ? video : audio;
    EXPECT_EQ(p.size, w.size);
    EXPECT_EQ(p.data[0], w.first);
    EXPECT_EQ(p.data[p.size - 1], w.first);
    EXPECT_EQ(p.time, w.time);
    EXPECT_EQ((w.video ? audio : video).size, 0u);
  }
  // The end is sticky.
  EXPECT_FALSE(d.readFrame(&video, &audio));
  EXPECT_TRUE(d.isEndOfStream());
  EXPECT_FALSE(d.readFrame(&video, &audio));
  // Without a packet for a track, that track's frames are skipped.
  d.rewind();
  // Rewind also clears the end of stream reached above. The two video blocks are then passed over
  // without ending the loop, leaving the three laced audio frames.
  size_t audioOnly = 0;
  while (d.readFrame(nullptr, &audio)) ++audioOnly;
  EXPECT_EQ(audioOnly, 3u);
  EXPECT_FALSE(d.readFrame(nullptr, nullptr));
}

TEST(WebmDemuxer, APacketGrowsToExactlyALargerFrameAndNeverShrinks) {
  WebmMovie m;
  m.tracks = {videoTrack(1)};
  m.blocks = {block(1, 0, {bytes(10, 1)}), block(1, 40, {bytes(200000, 2)}), block(1, 80, {bytes(50, 3)})};
  WebmDemuxer d;
  ASSERT_TRUE(openMovie(d, m));
  AvPacket video(131072);
  const uint32_t sizes[] = {10, 200000, 50};
  // Ten bytes fit the initial 131072; 200000 do not, and the capacity becomes exactly that, with
  // no rounding up; the 50 bytes after it leave the larger buffer in place.
  const uint32_t capacities[] = {131072, 200000, 200000};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(d.readFrame(&video, nullptr));
    EXPECT_EQ(video.size, sizes[i]);
    EXPECT_EQ(video.capacity, capacities[i]);
  }
  // A packet that started empty grows on its first frame.
  d.rewind();
  AvPacket empty;
  ASSERT_TRUE(d.readFrame(&empty, nullptr));
  EXPECT_EQ(empty.capacity, 10u);
}

// 20 s of video at 2 frames a second, a key frame (and cluster) every 5 s,
// audio blocks every 0.5 s in between.
WebmMovie twentySeconds(bool withVideo = true, bool withAudio = true) {
  WebmMovie m;
  if (withVideo) m.tracks.push_back(videoTrack(1));
  if (withAudio) m.tracks.push_back(audioTrack(2));
  for (int64_t ms = 0; ms < 20000; ms += 500) {
    // Key frames fall at 0, 5000, 10000 and 15000 ms. Audio sits 250 ms after each picture, so the
    // blocks are added in rising time order and the last one is at 19750 ms.
    if (withVideo) m.blocks.push_back(block(1, ms, {bytes(4, 1)}, ms % 5000 == 0));
    if (withAudio) m.blocks.push_back(block(2, ms + 250, {bytes(3, 2)}));
  }
  m.durationMs = 20000;
  return m;
}

TEST(WebmDemuxer, SeekGoesToTheClusterOfTheLastKeyFrameAtOrBeforeTheTime) {
  struct Case {
    const char* name;
    bool video, audio;
    double seconds;
    int64_t firstTimeUs;  // of the next frame read
  };
  // Ten reads with both tracks use up pictures 0 to 2000 ms and sound 250 to 2250 ms, so an
  // ignored seek is followed by the picture at 2500 ms. With audio alone the first block is at 250
  // ms, hence 250000.
  const Case cases[] = {
      {"12.5 s with video: key frame at 10 s", true, true, 12.5, 10000000},
      {"exactly on a key frame", true, true, 15.0, 15000000},
      {"before the first block", true, true, 0.1, 0},
      {"audio only: one cluster, read from its start", false, true, 12.5, 250000},
      {"0 is ignored", true, true, 0.0, 2500000},
      {"negative is ignored", true, true, -3.0, 2500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebmDemuxer d;
    ASSERT_TRUE(openMovie(d, twentySeconds(c.video, c.audio)));
    AvPacket video, audio;
    // Read a little first: an ignored seek keeps the position.
    for (int i = 0; i < (c.video && c.audio ? 10 : 5); ++i) ASSERT_TRUE(d.readFrame(&video, &audio));
    // Real seeks start from the beginning of the file, so their result cannot come from the ten
    // frames read before.
    if (c.seconds > 0) d.rewind();
    d.seek(c.seconds);
    ASSERT_TRUE(d.readFrame(&video, &audio));
    EXPECT_EQ((video.size ? video : audio).time, c.firstTimeUs);
  }
}

TEST(WebmDemuxer, TrackChoiceFollowsTheCodecIds) {
  struct Case {
    const char* name;
    std::vector<WebmTrack> tracks;
    bool opens;
    VideoCodec video;
    AudioCodec audio;
  };
  // One usable track is enough to open. "V_VP80" extends a known id and "A_OPUS " carries a
  // trailing space, so a prefix comparison would accept them. When nothing matches, open fails and
  // both codecs read None.
  const Case cases[] = {
      {"VP8 and Vorbis", {videoTrack(1, "V_VP8"), audioTrack(2, "A_VORBIS")}, true, VideoCodec::VP8, AudioCodec::Vorbis},
      {"an unknown video codec opens as audio only", {videoTrack(1, "V_AV1"), audioTrack(2)}, true, VideoCodec::None,
       AudioCodec::Opus},
      {"video only", {videoTrack(1, "V_VP9")}, true, VideoCodec::VP9, AudioCodec::None},
      {"the later of two audio tracks is ignored", {audioTrack(1, "A_VORBIS"), audioTrack(2, "A_OPUS")}, true,
       VideoCodec::None, AudioCodec::Vorbis},
      {"ids match whole strings only", {videoTrack(1, "V_VP80"), audioTrack(2, "A_OPUS ")}, false, VideoCodec::None,
       AudioCodec::None},
      {"no tracks", {}, false, VideoCodec::None, AudioCodec::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebmMovie m;
    // These movies have no blocks at all; open succeeds or fails on the track list alone.
    m.tracks = c.tracks;
    m.durationMs = 100;
    WebmDemuxer d;
    EXPECT_EQ(openMovie(d, m), c.opens);
    EXPECT_EQ(d.getVideoCodec(), c.video);
    EXPECT_EQ(d.getAudioCodec(), c.audio);
  }
}

TEST(WebmDemuxer, DurationIsMinusANanosecondWithoutOne) {
  WebmMovie m = twentySeconds();
  m.durationMs = -1;
  WebmDemuxer d;
  ASSERT_TRUE(openMovie(d, m));
  // The missing duration is kept as -1 nanosecond and converted to seconds like any other. The
  // last time still comes from the blocks: 19750 ms, the final sound block.
  EXPECT_DOUBLE_EQ(d.getDuration(), -1e-9);
  EXPECT_EQ(d.getLastTimeNs(), 19750000000);
}

TEST(WebmDemuxer, BrokenFilesAreRefused) {
  const std::vector<uint8_t> good = orrin::movie::writeWebm(twentySeconds());
  // Overwrites bytes in place and keeps the length, so only the patched field disagrees with the
  // file. The patch must fit inside good, since std::copy checks nothing.
  auto patched = [&](size_t at, std::vector<uint8_t> with) {
    std::vector<uint8_t> b = good;
    std::copy(with.begin(), with.end(), b.begin() + static_cast<ptrdiff_t>(at));
    return b;
  };
  // The Segment's 8-byte size starts after the 4-byte id that follows the
  // EBML header; find the header's own length from its size field.
  const size_t ebmlEnd = 4 + 8 + (static_cast<size_t>(good[11]));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // A leading 0x01 marks an eight-byte EBML size, so the patched Segment claims 0x7FFFFFFF bytes,
  // about 2 GiB. Cutting a single byte must be refused too, because the sizes then reach past the
  // end.
  const Case cases[] = {
      {"empty", {}},
      {"garbage", std::vector<uint8_t>(4096, 0x5A)},
      {"the first half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(good.size() / 2))},
      {"all but the last byte", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"segment size past the end", patched(ebmlEnd + 4, {0x01, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF, 0xFF})},
      {"EBML header size past the end", patched(4, {0x01, 0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"not EBML at all", patched(0, {0x00, 0x00, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebmDemuxer d;
    EXPECT_FALSE(d.open(bytesStream(c.bytes)));
    // A refused open must leave the demuxer closed and readFrame answering false, not reading from
    // a half-built index.
    EXPECT_FALSE(d.isOpened());
    AvPacket video, audio;
    EXPECT_FALSE(d.readFrame(&video, &audio));
  }
  WebmDemuxer d;
  // The typed empty pointer picks the stream overload; the next line takes the path overload.
  EXPECT_FALSE(d.open(std::shared_ptr<vx::DataStream>()));
  EXPECT_FALSE(d.open(u"no/such/movie.webm"));  // no archive system
}

}  // namespace
