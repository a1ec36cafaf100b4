// Sound clips: the WAVE and Ogg Vorbis readers, the loop-start comment, the
// shared read contract and the factory's fallbacks, including damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/audio_fixtures.h"
#include "vx/archive/datastream.h"
#include "vx/audio/audioclip.h"
#include "vx/audio/vorbisfile.h"
#include "vx/audio/wavefile.h"

namespace {

using namespace orrin::test;

// Writing leaves the position behind the data, so the stream is rewound; otherwise the reader
// would start at the end and find nothing.
std::shared_ptr<vx::DataStream> streamOf(const std::string& bytes) {
  auto stream = std::make_shared<vx::MemoryStream>(nullptr, bytes.size());
  stream->write(bytes.data(), bytes.size());
  stream->seek(0);
  return stream;
}

// Reads the clip to its end in `chunk`-byte steps; fails the test if it never ends.
std::string readAll(vx::AudioClip& clip, uint32_t chunk = 4096) {
  std::string out;
  std::vector<char> buffer(chunk);
  // The bound turns an endless clip into a failure rather than a hang. A clip of 88200 bytes read
  // in 4096-byte steps needs 22 reads and is allowed 86. The slack leaves room for short reads and
  // for a last read that only reports the end.
  const uint64_t limit = clip.getTotalBytes() / chunk + 64;
  for (uint64_t i = 0; i <= limit; ++i) {
    uint32_t got = 0;
    const bool ended = clip.read(buffer.data(), chunk, got);
    EXPECT_LE(got, chunk);
    // The bytes are kept before the end flag is looked at, because the read that reports the end
    // may still deliver data.
    out.append(buffer.data(), got);
    if (ended) return out;
  }
  // ADD_FAILURE does not stop the test, so the caller still gets whatever was read so far.
  ADD_FAILURE() << "the clip never reported its end";
  return out;
}

// Byte i is i * 7 + 1 cut to eight bits, giving 1, 8, 15 and so on. The pattern repeats only after
// 256 bytes, so data read from a slightly wrong offset does not match.
std::string pcm(size_t bytes) {
  std::string out(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>(i * 7 + 1);
  return out;
}

// ---- WAVE ----

struct WaveCase {
  const char* name;
  std::string bytes;
  bool opens;
  // Refused files leave these at 0; they are compared only for files that open.
  int channels = 0, bytesPerSample = 0, rate = 0, frames = 0;
};

TEST(WaveFile, OpensWellFormedFilesAndRefusesTheRest) {
  // The arguments are channels, rate and bits per sample, with an optional format tag last. A
  // stereo 16-bit frame takes 4 bytes, so 88200 bytes of data make 22050 frames.
  const std::string fmt16 = chunk("fmt ", fmtPayload(2, 22050, 16));
  const std::string data88200 = chunk("data", pcm(88200));
  // The length 4 is given explicitly because the literal holds a zero byte, which would otherwise
  // end the string after one byte.
  std::string fmtWithExtra = fmtPayload(1, 8000, 8) + std::string("\x02\x00\xAA\xBB", 4);
  // The expected frames follow from the data really there. 400 bytes before a stereo 16-bit fmt
  // make 100 frames, but 400 before a mono 8-bit one. A declared data size of 1000000 with 40
  // bytes present is cut to 40, so 10 frames. The RIFF size must match exactly: both chunks plus 4
  // for the WAVE tag, which is why plus 5 and plus 3 are refused.
  const WaveCase cases[] = {
      {"stereo 16-bit", riff(fmt16 + data88200), true, 2, 2, 22050, 22050},
      {"mono 8-bit", riff(chunk("fmt ", fmtPayload(1, 11025, 8)) + chunk("data", pcm(500))), true, 1, 1, 11025, 500},
      {"other chunks are skipped", riff(chunk("LIST", "INFOabcd") + fmt16 + chunk("fact", "1234") + data88200), true,
       2, 2, 22050, 22050},
      {"a longer fmt chunk", riff(chunk("fmt ", fmtWithExtra) + chunk("data", pcm(300))), true, 1, 1, 8000, 300},
      {"data before fmt", riff(chunk("data", pcm(400)) + fmt16), true, 2, 2, 22050, 100},
      {"data before a mono 8-bit fmt", riff(chunk("data", pcm(400)) + chunk("fmt ", fmtPayload(1, 8000, 8))), true, 1,
       1, 8000, 400},
      {"no fmt chunk: 2 channels of 16 bits", riff(chunk("data", pcm(400))), true, 2, 2, 44100, 100},
      {"no data chunk", riff(fmt16), true, 2, 2, 22050, 0},
      {"stray bytes after the last chunk", riff(fmt16 + chunk("data", pcm(40)) + "xyz"), true, 2, 2, 22050, 10},
      {"data size beyond the file", riff(fmt16 + chunk("data", pcm(40), 1000000)), true, 2, 2, 22050, 10},
      {"RIFF size one too large", riff(fmt16 + data88200, static_cast<int64_t>(fmt16.size() + data88200.size() + 5)),
       false},
      {"RIFF size one too small", riff(fmt16 + data88200, static_cast<int64_t>(fmt16.size() + data88200.size() + 3)),
       false},
      {"not RIFF", "RIFX" + riff(fmt16).substr(4), false},
      {"not WAVE", riff(fmt16).replace(8, 4, "AVI "), false},
      {"float samples", riff(chunk("fmt ", fmtPayload(2, 22050, 32, 3)) + data88200), false},
      {"extensible format", riff(chunk("fmt ", fmtPayload(2, 22050, 16, 0xFFFE)) + data88200), false},
      {"no channels", riff(chunk("fmt ", fmtPayload(0, 22050, 16)) + data88200), false},
      {"4-bit samples", riff(chunk("fmt ", fmtPayload(2, 22050, 4)) + data88200), false},
      {"rate 0", riff(chunk("fmt ", fmtPayload(2, 0, 16)) + data88200), false},
      {"fmt chunk too short", riff(chunk("fmt ", fmtPayload(2, 22050, 16).substr(0, 14)) + data88200), false},
      {"header cut short", std::string("RIFF\x04\x00\x00\x00WA", 10), false},
      {"empty", "", false},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    vx::WaveFile clip(1);
    ASSERT_EQ(clip.openStream(streamOf(c.bytes)), c.opens);
    // A reader that refused its file has no format to check.
    if (!c.opens) continue;
    EXPECT_EQ(clip.getChannels(), c.channels);
    EXPECT_EQ(clip.getBytesPerSample(), c.bytesPerSample);
    EXPECT_EQ(clip.getSampleRate(), c.rate);
    EXPECT_EQ(clip.getFrames(), c.frames);
    EXPECT_EQ(clip.getLoopStart(), 0.0);
    // The cast comes first so that the product is computed in 64 bits.
    EXPECT_EQ(clip.getTotalBytes(), static_cast<uint64_t>(c.frames) * c.channels * c.bytesPerSample);
    // Every opened clip reads exactly its declared data, then ends.
    EXPECT_EQ(readAll(clip).size(), clip.getTotalBytes());
  }
}

// This goes through the archive and the factory, where the table above opens the reader directly.
TEST(WaveFile, OneSecondOfStereoAt22050) {
  // The archive has to exist before the factory is asked; without one the factory returns an empty
  // clip, as a later test shows.
  ClipArchive archive;
  const uint32_t id = archive.add("se/one", riff(chunk("fmt ", fmtPayload(2, 22050, 16)) + chunk("data", pcm(88200))),
                                  ".wav");
  std::unique_ptr<vx::AudioClip> clip = vx::createAudioClip(id);
  ASSERT_NE(dynamic_cast<vx::WaveFile*>(clip.get()), nullptr);
  EXPECT_EQ(clip->getFrames(), 22050);
  EXPECT_DOUBLE_EQ(clip->getLength(), 1.0);
  EXPECT_TRUE(clip->isStreamable());
  // In 4096-byte steps this takes 21 full reads and one of 2184 bytes, so the joins between reads
  // are compared as well.
  EXPECT_EQ(readAll(*clip), pcm(88200));
}

// read returns true once the end is reached and sets got to the bytes of sound delivered. The
// steps share one clip, so each seek below restores the position the next step needs.
TEST(WaveFile, ReadContract) {
  const std::string data = pcm(1000);
  const std::string file = riff(chunk("fmt ", fmtPayload(1, 8000, 16)) + chunk("data", data));
  // Both the buffer and got start with values no correct read would leave, so a skipped write
  // shows up.
  std::vector<char> buffer(4096, 'x');
  uint32_t got = 99;

  vx::WaveFile clip(1);
  ASSERT_TRUE(clip.openStream(streamOf(file)));
  // A request for nothing is no end: the clip stays at its start and the next read still gets all
  // 1000 bytes.
  EXPECT_FALSE(clip.read(buffer.data(), 0, got));
  EXPECT_EQ(got, 0u);
  // Into a larger buffer: the end, with zeros behind the data.
  EXPECT_TRUE(clip.read(buffer.data(), 4096, got));
  EXPECT_EQ(got, 1000u);
  EXPECT_EQ(std::string(buffer.data(), 1000), data);
  EXPECT_EQ(std::string(buffer.data() + 1000, 3096), std::string(3096, '\0'));

  // Into a buffer of exactly the data's size: the end at once.
  clip.seek(0.0);
  // Unlike the Vorbis reader below, this one reports the end together with the last byte.
  EXPECT_TRUE(clip.read(buffer.data(), 1000, got));
  EXPECT_EQ(got, 1000u);

  // In two pieces: the first fills its buffer, the second ends.
  clip.seek(0.0);
  // After 600 of the 1000 bytes there is more to come, so the end is not reported, although the
  // buffer is full.
  EXPECT_FALSE(clip.read(buffer.data(), 600, got));
  EXPECT_EQ(got, 600u);
  EXPECT_TRUE(clip.read(buffer.data(), 600, got));
  EXPECT_EQ(got, 400u);
  EXPECT_EQ(std::string(buffer.data(), 400), data.substr(600));

  // Seeking lands on a whole frame: 500 frames over 0.0625 s, 40% is frame 200.
  clip.seek(0.025);
  // Frame 200 of a mono 16-bit clip is byte 400, which leaves 600 bytes.
  EXPECT_TRUE(clip.read(buffer.data(), 4096, got));
  EXPECT_EQ(got, 600u);
  EXPECT_EQ(std::string(buffer.data(), 600), data.substr(400));
  // Past the end (and nonsense) clamps.
  clip.seek(99.0);
  // The position is held at the end of the data: no bytes, and the end at once.
  EXPECT_TRUE(clip.read(buffer.data(), 16, got));
  EXPECT_EQ(got, 0u);
  clip.seek(-1.0);
  // A negative time is held at the start, and 16 bytes are far from the end.
  EXPECT_FALSE(clip.read(buffer.data(), 16, got));
  EXPECT_EQ(std::string(buffer.data(), 16), data.substr(0, 16));
}

// ---- Ogg Vorbis ----

TEST(VorbisFile, DecodesWhatWasEncoded) {
  ClipArchive archive;
  // 22050 frames at 44100 per second last half a second; the last two arguments are the tone's
  // frequency and its amplitude.
  const auto samples = sineSignal(22050, 2, 44100, 440.0, 12000.0);
  const uint32_t id = archive.add("bgm/half", encodeOgg(2, 44100, samples), ".ogg");
  std::unique_ptr<vx::AudioClip> clip = vx::createAudioClip(id);
  ASSERT_NE(dynamic_cast<vx::VorbisFile*>(clip.get()), nullptr);
  EXPECT_EQ(clip->getId(), id);
  EXPECT_EQ(clip->getChannels(), 2);
  EXPECT_EQ(clip->getBytesPerSample(), 2);
  EXPECT_EQ(clip->getSampleRate(), 44100);
  EXPECT_EQ(clip->getFrames(), 22050);
  EXPECT_DOUBLE_EQ(clip->getLength(), 0.5);

  const std::string decoded = readAll(*clip);
  // Two channels of two bytes make 4 bytes a frame. The size is asserted because the loop below
  // indexes the original samples by the decoded count.
  ASSERT_EQ(decoded.size(), 22050u * 4);
  // Lossy, but close to the original.
  std::vector<int16_t> out(decoded.size() / 2);
  std::memcpy(out.data(), decoded.data(), decoded.size());
  double error = 0.0;
  for (size_t i = 0; i < out.size(); ++i) error += std::abs(out[i] - samples[i]);
  // The bound is on the mean difference per sample: 300 against an amplitude of 12000 is 2.5
  // percent. A decoded signal shifted or scaled noticeably would exceed it.
  EXPECT_LT(error / static_cast<double>(out.size()), 300.0);
}

TEST(VorbisFile, ReadContract) {
  ClipArchive archive;
  // 500 mono frames of 16 bits give the 1000 bytes that the reads below count on.
  const uint32_t id = archive.add("short", encodeOgg(1, 8000, sineSignal(500, 1, 8000, 300.0, 8000.0)));
  auto clip = vx::createAudioClip(id);
  ASSERT_NE(dynamic_cast<vx::VorbisFile*>(clip.get()), nullptr);
  ASSERT_EQ(clip->getTotalBytes(), 1000u);
  std::vector<char> buffer(4096, 'x');
  uint32_t got = 99;

  EXPECT_FALSE(clip->read(buffer.data(), 0, got));
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(clip->read(buffer.data(), 4096, got));
  EXPECT_EQ(got, 1000u);
  EXPECT_EQ(std::string(buffer.data() + 1000, 3096), std::string(3096, '\0'));

  // Seeking to 0 lands at 0.001 s, 8 frames in (give or take the decoder's rounding).
  clip->seek(0.0);
  EXPECT_TRUE(clip->read(buffer.data(), 4096, got));
  // 8 frames of 2 bytes are skipped, so 984 bytes remain; the limits allow one frame either way.
  EXPECT_GE(got, 982u);
  EXPECT_LE(got, 986u);

  // Exactly the clip's size: filled, and the end only shows on the next read.
  auto fresh = vx::createAudioClip(id);
  // A new clip is needed here, because after seek(0.0) fewer than 1000 bytes would remain and the
  // buffer would not fill.
  EXPECT_FALSE(fresh->read(buffer.data(), 1000, got));
  EXPECT_EQ(got, 1000u);
  EXPECT_TRUE(fresh->read(buffer.data(), 1000, got));
  EXPECT_EQ(got, 0u);
  // The buffer still held sound from the read before, so the zeros must come from the read that
  // found the end.
  EXPECT_EQ(std::string(buffer.data(), 1000), std::string(1000, '\0'));
}

// Only the exact key with a single '=' and a finite number counts. Among several usable values the
// last one stands.
TEST(VorbisFile, LoopStartComment) {
  struct Case {
    std::vector<std::string> comments;
    double loopStart;
  };
  const Case cases[] = {
      {{"LOOPSTART=12.5"}, 12.5},
      {{"TITLE=theme", "LOOPSTART=2.0", "ARTIST=us"}, 2.0},
      {{"LOOPSTART=3", "LOOPSTART=4.25"}, 4.25},  // the later one wins
      {{"loopstart=12.5"}, 0.0},                  // the key's case matters
      {{"LoopStart=12.5"}, 0.0},
      {{"LOOPSTART=1=2"}, 0.0},                   // a second '=' disqualifies
      {{"LOOPSTART"}, 0.0},
      {{"LOOPSTART=abc"}, 0.0},                   // not a number: ignored
      {{"LOOPSTART=1e999"}, 0.0},                 // out of range: ignored
      {{"LOOPSTART=nan"}, 0.0},
      {{"LOOPSTART=7", "LOOPSTART=x"}, 7.0},      // an unusable value keeps the earlier one
      {{}, 0.0},
  };
  // The clip lasts a tenth of a second, yet 12.5 is expected back: the loop start is reported as
  // written, not held to the clip's length.
  const auto samples = sineSignal(800, 1, 8000, 200.0, 5000.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comments.empty() ? std::string("none") : c.comments.front());
    vx::VorbisFile clip(7);
    ASSERT_TRUE(clip.openStream(streamOf(encodeOgg(1, 8000, samples, c.comments))));
    EXPECT_DOUBLE_EQ(clip.getLoopStart(), c.loopStart);
  }
}

// ---- The factory and damaged files ----

TEST(AudioClipFactory, FallsBackToWaveThenToTheEmptyClip) {
  ClipArchive archive;
  const std::string wave = makeWave(1, 8000, constantSignal(100, 1, 5));
  const uint32_t waveId = archive.add("wave", wave);
  // The first 12 bytes are the RIFF header, which is replaced here. The right size would be the
  // file's length less 8; less 7 is one too large, so the WAVE reader refuses the file.
  const uint32_t badRiff = archive.add("badriff", riff(wave.substr(12), static_cast<int64_t>(wave.size() - 7)));
  const uint32_t text = archive.add("text", "just some text, not a sound");
  const uint32_t empty = archive.add("empty", "");

  EXPECT_NE(dynamic_cast<vx::WaveFile*>(vx::createAudioClip(waveId).get()), nullptr);
  // Three ids exist but hold no usable sound, one was never added, and one is 0. Each must give a
  // clip object, so callers need no null check.
  for (uint32_t id : {badRiff, text, empty, vx::makeStringId(u"missing"), 0u}) {
    std::unique_ptr<vx::AudioClip> clip = vx::createAudioClip(id);
    ASSERT_NE(clip, nullptr);
    // typeid asks for exactly the base class; a dynamic_cast would accept the derived readers as
    // well.
    EXPECT_EQ(typeid(*clip), typeid(vx::AudioClip));
    EXPECT_EQ(clip->getId(), id);
    EXPECT_EQ(clip->getFrames(), 0);
    EXPECT_EQ(clip->getTotalBytes(), 0u);
    char byte = 'x';
    uint32_t got = 1;
    EXPECT_TRUE(clip->read(&byte, 1, got));  // ends at once, writes nothing
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(byte, 'x');
  }
}

TEST(AudioClipFactory, WithoutArchiveSystemEveryClipIsEmpty) {
  // No ClipArchive is created in this test, so there is nothing to look the id up in.
  EXPECT_EQ(typeid(*vx::createAudioClip(vx::makeStringId(u"anything"))), typeid(vx::AudioClip));
}

// Truncated and bit-flipped files: each opens as a clip or as nothing, and a
// clip that opens reads to its end.
TEST(AudioClipDamage, TruncatedAndCorruptFilesNeverMisbehave) {
  const std::string ogg = encodeOgg(2, 22050, sineSignal(11025, 2, 22050, 330.0, 9000.0), {"LOOPSTART=0.1"});
  const std::string wave = makeWave(2, 22050, rampSignal(2000, 2));
  // The fixed seed makes the same damage in each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (const std::string* original : {&ogg, &wave}) {
    const bool isOgg = original == &ogg;
    std::vector<std::string> damaged;
    // The cuts go from an empty file to one that lacks only its last byte.
    for (size_t cut : {size_t{0}, size_t{4}, size_t{27}, size_t{58}, original->size() / 3, original->size() / 2,
                       original->size() - 1}) {
      damaged.push_back(original->substr(0, cut));
    }
    for (int i = 0; i < 300; ++i) {
      std::string copy = *original;
      const int flips = 1 + static_cast<int>(random() % 8);
      // Each flip changes one bit of one byte, and a file gets one to eight of them. Two may hit
      // the same bit and cancel out.
      for (int f = 0; f < flips; ++f) copy[random() % copy.size()] ^= static_cast<char>(1u << (random() % 8));
      // About one in four of the flipped files is shortened too, possibly to nothing.
      if (random() % 4 == 0) copy.resize(random() % copy.size());
      damaged.push_back(std::move(copy));
    }
    for (const std::string& bytes : damaged) {
      std::unique_ptr<vx::AudioClip> clip;
      if (isOgg) {
        auto vorbis = std::make_unique<vx::VorbisFile>(1);
        // A refused file leaves clip null and is skipped below; refusing is a valid outcome here.
        if (vorbis->openStream(streamOf(bytes))) clip = std::move(vorbis);
      } else {
        auto riffWave = std::make_unique<vx::WaveFile>(1);
        if (riffWave->openStream(streamOf(bytes))) clip = std::move(riffWave);
      }
      if (!clip) continue;
      EXPECT_GE(clip->getFrames(), 0);
      readAll(*clip);
      // The loop start may itself come from damaged data, so seeking there and reading to the end
      // again covers odd positions and a restart after the end.
      clip->seek(clip->getLoopStart());
      readAll(*clip);
    }
  }
}

}  // namespace
