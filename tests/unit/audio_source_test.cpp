// Sources on the software mixer, driven block by block: static clips played
// once, a few times or forever; streams through the one-second ring; the loop
// start; volume and pan units; pause and stop; and no refill thread left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/audio_fixtures.h"
#include "vx/archive/datastream.h"
#include "vx/audio/softmixer.h"
#include "vx/audio/softsource.h"
#include "vx/audio/vorbisfile.h"

namespace {

using namespace orrin::test;
using vx::SoftMixer;
using vx::SoftSource;

constexpr uint32_t Block = SoftMixer::BlockFrames;

// Drives sources without an audio device: the test thread mixes, while each playing source refills
// its buffer from a thread of its own. Everything mixed collects in output_ as interleaved stereo,
// and the tests compare that with the clip sample by sample.
class SourceTest : public ::testing::Test {
 protected:
  // A source holding the clip stored under `name`.
  std::unique_ptr<SoftSource> makeSource(const std::string& name, const std::string& bytes, int category = 1) {
    auto source = std::make_unique<SoftSource>(mixer_, category);
    // The result of setClip() is not checked here, so tests look at getBuffer() to see that the
    // clip was accepted.
    source->setClip(vx::createAudioClip(archive_.add(name, bytes)));
    return source;
  }

  // Lets the refill thread handle everything signalled so far.
  void settle(const SoftSource& source) {
    // A source that has stopped may have no thread left that could become idle, so not playing
    // also counts as settled.
    ASSERT_TRUE(waitFor([&] { return !source.isPlaying() || source.getEvents()->isIdle(); }));
  }

  // Mixes one block into output_ and lets the source catch up.
  void mixBlock(const SoftSource& source) {
    // Mixing runs as fast as the test calls it, not in real time. Without the wait after each
    // block, the play cursor could overtake the refill thread and the output would depend on
    // thread timing.
    const std::vector<int16_t> block = mixer_->mix(Block);
    output_.insert(output_.end(), block.begin(), block.end());
    settle(source);
  }

  size_t outputFrames() const { return output_.size() / 2; }

  // Mixes until the source stops (at most `limitFrames`), checking after
  // every block that it still plays while fewer than `soundingFrames` were mixed.
  void playOut(const SoftSource& source, size_t soundingFrames, size_t limitFrames) {
    while (source.isPlaying() && outputFrames() < limitFrames) {
      mixBlock(source);
      // Stopping early is an error only while part of the clip is still to be heard. Past that
      // point the source may stop after any block.
      if (outputFrames() < soundingFrames) {
        ASSERT_TRUE(source.isPlaying()) << "stopped after " << outputFrames();
      }
    }
    // The end is noticed without further mixing.
    ASSERT_TRUE(waitFor([&] { return !source.isPlaying(); }));
    ASSERT_GE(outputFrames(), soundingFrames);
  }

  // Output as stereo frames of the clip: mono samples are heard on both sides.
  static std::vector<int16_t> asStereo(const std::vector<int16_t>& samples, uint16_t channels) {
    if (channels == 2) return samples;
    std::vector<int16_t> out;
    for (int16_t s : samples) out.insert(out.end(), {s, s});
    return out;
  }

  std::shared_ptr<SoftMixer> mixer_ = SoftMixer::create();
  ClipArchive archive_;
  std::vector<int16_t> output_;
};

TEST_F(SourceTest, StaticClipPlaysOnceSeveralTimesOrForever) {
  // 24000 stereo frames of 4 bytes are 96000 bytes, the buffer size expected below: a static clip
  // lies in its buffer as a whole.
  const std::vector<int16_t> clip = rampSignal(24000, 2);  // 0.5 s at 48 kHz
  // The argument counts repeats after the first pass: 0 gives one pass, 2 gives three, and -1
  // plays until stopped, of which ten passes are checked.
  for (int32_t loopCount : {0, 2, -1}) {
    SCOPED_TRACE(loopCount);
    output_.clear();
    auto source = makeSource("half" + std::to_string(loopCount + 1), makeWave(2, 48000, clip));
    ASSERT_NE(source->getBuffer(), nullptr);
    EXPECT_TRUE(source->isStatic());
    EXPECT_EQ(source->getBuffer()->size(), 96000u);

    source->play(loopCount);
    EXPECT_TRUE(source->isPlaying());
    // Needed before the first block, because the comparison expects the clip to begin at output
    // frame 0.
    settle(*source);
    const size_t passes = loopCount < 0 ? 10 : static_cast<size_t>(loopCount) + 1;
    if (loopCount < 0) {
      while (outputFrames() < passes * 24000) mixBlock(*source);
      EXPECT_TRUE(source->isPlaying());
      source->stop();
      EXPECT_FALSE(source->isPlaying());
    } else {
      playOut(*source, passes * 24000, 20 * 24000);
    }
    for (size_t pass = 0; pass < passes; ++pass) {
      ASSERT_TRUE(std::equal(clip.begin(), clip.end(), output_.begin() + static_cast<ptrdiff_t>(pass * clip.size())))
          << "pass " << pass;
    }
    // The endless case is left out, since its last block may already reach into an eleventh pass.
    if (loopCount >= 0) {
      EXPECT_TRUE(std::all_of(output_.begin() + static_cast<ptrdiff_t>(passes * clip.size()), output_.end(),
                              [](int16_t s) { return s == 0; }));
    }
    EXPECT_FALSE(source->isBufferPlaying());
  }
}

TEST_F(SourceTest, StreamDeliversEverySampleInOrderAndStopsAfterTheLast) {
  struct Case {
    uint32_t frames;
    uint16_t channels;
  };
  // Measured against the ring of 48000 frames, the first clip ends exactly at the ring's edge (3 *
  // 48000), the second 33600 frames into a pass, and the third, in mono, at the odd position 4001.
  for (const Case c : {Case{144000, 2}, Case{129600, 2}, Case{100001, 1}}) {
    SCOPED_TRACE(c.frames);
    output_.clear();
    const std::vector<int16_t> clip = rampSignal(c.frames, c.channels);
    auto source = makeSource("stream" + std::to_string(c.frames), makeWave(c.channels, 48000, clip));
    ASSERT_NE(source->getBuffer(), nullptr);
    EXPECT_FALSE(source->isStatic());
    EXPECT_EQ(source->getBuffer()->size(), 48000u * 2 * c.channels);  // one second

    source->play(0);
    settle(*source);
    playOut(*source, c.frames, c.frames + 3 * 48000);
    const std::vector<int16_t> expected = asStereo(clip, c.channels);
    // std::mismatch below takes no end for the output, so the output must be at least as long as
    // the expected samples.
    ASSERT_GE(output_.size(), expected.size());
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), output_.begin());
    EXPECT_EQ(mismatch.first, expected.end()) << "first difference at sample " << (mismatch.first - expected.begin());
    EXPECT_TRUE(std::all_of(output_.begin() + static_cast<ptrdiff_t>(expected.size()), output_.end(),
                            [](int16_t s) { return s == 0; }));
    // Stopped within a second of silence: the tail is heard, not repeated.
    EXPECT_LT(outputFrames(), c.frames + 48000u);
    // The threads are counted only after stop(), although the source has already ended by itself.
    source->stop();
    EXPECT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0);
  }
}

// A streamed Vorbis clip with "LOOPSTART=2.0" plays through, then repeats from 2.0 s.
TEST_F(SourceTest, StreamRepeatsFromTheLoopStart) {
  // A rising tone, so that every moment of the clip sounds different.
  std::vector<int16_t> chirp(144000);
  for (size_t i = 0; i < chirp.size(); ++i) {
    const double t = static_cast<double>(i) / 48000.0;
    // The phase 200t + 150t^2 means a frequency of 200 + 300t Hz, which rises from 200 Hz to 1100
    // Hz over the three seconds.
    chirp[i] = static_cast<int16_t>(9000.0 * std::sin(2.0 * 3.14159265358979 * (200.0 * t + 150.0 * t * t)));
  }
  const std::string ogg = encodeOgg(1, 48000, chirp, {"LOOPSTART=2.0"});

  // What the clip itself yields from the start and from its loop start.
  vx::VorbisFile reference(1);
  auto stream = std::make_shared<vx::MemoryStream>(nullptr, ogg.size());
  stream->write(ogg.data(), ogg.size());
  stream->seek(0);
  ASSERT_TRUE(reference.openStream(stream));
  ASSERT_DOUBLE_EQ(reference.getLoopStart(), 2.0);
  const auto decode = [&reference](double from) {
    reference.seek(from);
    // Room for more than the whole clip, so that a single read reaches the end. The count comes
    // back in bytes, hence got / 2 samples.
    std::vector<int16_t> out(144000 + 4096);
    uint32_t got = 0;
    EXPECT_TRUE(reference.read(out.data(), static_cast<uint32_t>(out.size() * 2), got));
    out.resize(got / 2);
    return out;
  };
  // The expected samples come from the decoder and not from chirp, because Vorbis is lossy and the
  // output is compared exactly.
  const std::vector<int16_t> firstPass = decode(0.0);
  const std::vector<int16_t> repeat = decode(2.0);
  ASSERT_NEAR(static_cast<double>(firstPass.size()), 144000.0 - 48.0, 2.0);  // from 0.001 s
  ASSERT_NEAR(static_cast<double>(repeat.size()), 48000.0, 2.0);
  // The repeat is the clip's last second.
  double difference = 0.0;
  // The repeat is aligned with the end of the first pass: it starts near sample 143952 - 48000 =
  // 95952, which is 2.0 s less the 48 skipped samples. An average is tested because decoding after
  // a seek need not match to the bit.
  for (size_t i = 0; i < 1000; ++i) difference += std::abs(repeat[i] - firstPass[firstPass.size() - repeat.size() + i]);
  EXPECT_LT(difference / 1000.0, 4.0);

  auto source = makeSource("looped", ogg, 0);
  ASSERT_NE(source->getBuffer(), nullptr);
  EXPECT_FALSE(source->isStatic());
  source->play(1);  // two passes
  settle(*source);
  std::vector<int16_t> expected = firstPass;
  // Only the first pass plays the beginning; the second consists of the part from the loop start,
  // about 191952 frames in all.
  expected.insert(expected.end(), repeat.begin(), repeat.end());
  playOut(*source, expected.size(), 5 * 48000);
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(output_[2 * i], expected[i]) << "frame " << i;
    ASSERT_EQ(output_[2 * i + 1], expected[i]) << "frame " << i;
  }
  source->stop();
}

TEST_F(SourceTest, VolumeAndPanInHundredthsOfADecibel) {
  auto source = makeSource("tone", makeWave(1, 48000, constantSignal(4800, 1, 1000)));
  // The buffer belongs to the source, so this reference holds only while the source keeps its
  // clip.
  vx::SoftSoundBuffer& buffer = *source->getBuffer();
  struct VolumeCase {
    float gain;
    int32_t sent;
  };
  // The level is 2000 * log10(gain): 0.25 gives -1204.1 and is sent as -1204. Zero and negative
  // gains have no logarithm and become the lowest level, -10000.
  for (const VolumeCase c : {VolumeCase{0.0f, -10000}, {0.5f, -602}, {1.0f, 0}, {0.1f, -2000}, {0.25f, -1204},
                             {0.00001f, -10000}, {-1.0f, -10000}}) {
    SCOPED_TRACE(c.gain);
    source->setVolume(c.gain);
    EXPECT_EQ(buffer.getVolume(), c.sent);
  }
  // The stored value is clamped; setting it again sends nothing.
  source->setVolume(1.0f);
  // The level is changed behind the source's back to show whether it sends anything. 2.0 is
  // clamped to 1.0, equals the stored value and is not sent, so -1234 stays until 0.5 arrives.
  buffer.setVolume(-1234);
  source->setVolume(2.0f);
  EXPECT_EQ(buffer.getVolume(), -1234);
  EXPECT_EQ(source->getVolume(), 1.0f);
  source->setVolume(0.5f);
  EXPECT_EQ(buffer.getVolume(), -602);

  struct PanCase {
    float pan;
    int32_t sent;
  };
  // The far side keeps a gain of 1 - |pan|, and the sign tells which side is lowered. Pan 0.9
  // leaves 0.1 on the left, which is 20 dB, sent as 2000; a full pan silences that side with
  // 10000.
  for (const PanCase c : {PanCase{0.5f, 602}, {-0.5f, -602}, {1.0f, 10000}, {-1.0f, -10000}, {0.0f, 0}, {0.9f, 2000},
                          {-0.9f, -2000}}) {
    SCOPED_TRACE(c.pan);
    source->setPan(c.pan);
    EXPECT_EQ(buffer.getPan(), c.sent);
    EXPECT_EQ(source->getPan(), c.pan);
  }
  source->setPan(3.0f);
  EXPECT_EQ(source->getPan(), 1.0f);
  EXPECT_EQ(buffer.getPan(), 10000);

  // Gains above 1 do not amplify. 1e-9 would be -18000 and is held at -10000, and a NaN counts as
  // silence.
  for (const auto& [gain, level] : std::vector<std::pair<float, int32_t>>{
           {0.0f, -10000}, {0.5f, -602}, {1.0f, 0}, {2.0f, 0}, {1e-9f, -10000}, {std::nanf(""), -10000}}) {
    EXPECT_EQ(vx::toDirectSoundVolume(gain), level) << gain;
  }

  // Without a buffer nothing is stored.
  SoftSource bare(mixer_, 1);
  bare.setVolume(0.3f);
  bare.setPan(0.3f);
  // Both getters still return their starting values, so a level set before the clip is lost and
  // has to be set again.
  EXPECT_EQ(bare.getVolume(), 1.0f);
  EXPECT_EQ(bare.getPan(), 0.0f);
}

TEST_F(SourceTest, FrequencyReachesTheBufferAndChangesTheDuration) {
  auto source = makeSource("freq", makeWave(1, 48000, constantSignal(4800, 1, 3000)));
  // The stored frequency starts at 44100 whatever the clip's rate, so setting
  // 44100 changes nothing.
  EXPECT_EQ(source->getFrequency(), 44100);
  source->setFrequency(44100);
  EXPECT_EQ(source->getBuffer()->getFrequency(), 48000u);
  source->setFrequency(24000);
  EXPECT_EQ(source->getFrequency(), 24000);
  EXPECT_EQ(source->getBuffer()->getFrequency(), 24000u);

  source->play(0);
  settle(*source);
  // 4800 frames played at 24000 last 4800 * 48000 / 24000 = 9600 output frames.
  playOut(*source, 9600, 48000);
  size_t sounding = 0;
  while (output_[2 * sounding] == 3000) ++sounding;
  EXPECT_EQ(sounding, 9600u);  // half the speed, twice the frames
}

TEST_F(SourceTest, PauseTogglesAndStopWhilePausedEndsTheThread) {
  const std::vector<int16_t> clip = rampSignal(96000, 2);  // 2 s: streamed
  auto source = makeSource("pausing", makeWave(2, 48000, clip));
  source->play(0);
  settle(*source);
  for (int i = 0; i < 5; ++i) mixBlock(*source);
  const uint32_t before = [&] {
    uint32_t play = 0;
    source->getBuffer()->getCurrentPosition(&play, nullptr);
    return play;
  }();

  source->pause();
  settle(*source);
  EXPECT_FALSE(source->isBufferPlaying());
  // A paused source still counts as playing although its buffer has stopped. Callers must ask
  // isBufferPlaying() to tell the two apart.
  EXPECT_TRUE(source->isPlaying());
  // Counted in samples, not frames, as it is used directly as an index into output_.
  const size_t pausedAt = output_.size();
  for (int i = 0; i < 3; ++i) mixBlock(*source);
  EXPECT_TRUE(std::all_of(output_.begin() + static_cast<ptrdiff_t>(pausedAt), output_.end(),
                          [](int16_t s) { return s == 0; }));
  uint32_t play = 0;
  source->getBuffer()->getCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, before);

  source->pause();  // the second pause resumes where it stopped
  settle(*source);
  EXPECT_TRUE(source->isBufferPlaying());
  // Cuts off the silence mixed during the pause, so that the parts before and after it join up and
  // can be compared with the clip in one go.
  output_.resize(pausedAt);
  // With the five blocks from before the pause this makes 35, which must stay within the clip's
  // 96000 frames: std::equal below walks the clip for as long as the output lasts.
  for (int i = 0; i < 30; ++i) mixBlock(*source);
  EXPECT_TRUE(std::equal(output_.begin(), output_.end(), clip.begin()));

  source->pause();
  settle(*source);
  // The refill thread outlives the pause, and stop() has to end it from that state too.
  EXPECT_EQ(countThreadsNamed(RefillThreadPrefix), 1);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0);
}

TEST_F(SourceTest, StartingAndStoppingLeavesNoThread) {
  ASSERT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0);
  auto streamed = makeSource("cycle-stream", makeWave(2, 48000, rampSignal(96000, 2)));
  auto fixed = makeSource("cycle-static", makeWave(2, 48000, rampSignal(4800, 2)));
  // Even cycles play once and odd ones forever, and every third mixes a block first. The others
  // stop right after the start, which catches a thread that has hardly begun.
  for (int cycle = 0; cycle < 20; ++cycle) {
    for (SoftSource* source : {streamed.get(), fixed.get()}) {
      source->play(cycle % 2 == 0 ? 0 : -1);
      if (cycle % 3 == 0) mixBlock(*source);
      source->stop();
      EXPECT_FALSE(source->isPlaying());
    }
    ASSERT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0) << "cycle " << cycle;
  }
  // Playing again after a stop starts from the beginning.
  output_.clear();
  fixed->play(0);
  settle(*fixed);
  playOut(*fixed, 4800, 48000);
  const std::vector<int16_t> clip = rampSignal(4800, 2);
  EXPECT_TRUE(std::equal(clip.begin(), clip.end(), output_.begin()));

  // A playing source that is deleted, or given another clip, ends its thread.
  streamed->play(-1);
  fixed->play(-1);
  // One thread for each playing source, streamed and static alike.
  EXPECT_EQ(countThreadsNamed(RefillThreadPrefix), 2);
  streamed.reset();
  // Giving a playing source a new clip stops it first; the new clip does not start by itself.
  EXPECT_TRUE(fixed->setClip(vx::createAudioClip(archive_.add("other", makeWave(1, 22050, rampSignal(100, 1))))));
  EXPECT_FALSE(fixed->isPlaying());
  EXPECT_EQ(countThreadsNamedAfterJoins(RefillThreadPrefix), 0);
  // Only the buffer of the new clip is left; the deleted source's buffer and the replaced one have
  // both gone from the mixer.
  EXPECT_EQ(mixer_->bufferCount(), 1u);
}

TEST_F(SourceTest, ClipsWithoutAPlayableBufferAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The 600 and 1200 data bytes are 100 whole frames each, so these two clips fail for their
  // format and not for lack of data. Rate 50 is below the mixer's minimum of 100. Empty bytes
  // stand for a clip that is not stored at all.
  const Case cases[] = {
      {"missing", ""},
      {"no frames", riff(chunk("fmt ", fmtPayload(2, 44100, 16)))},
      {"24-bit", riff(chunk("fmt ", fmtPayload(2, 44100, 24)) + chunk("data", std::string(600, '\1')))},
      {"six channels", riff(chunk("fmt ", fmtPayload(6, 44100, 16)) + chunk("data", std::string(1200, '\1')))},
      {"rate too low", riff(chunk("fmt ", fmtPayload(1, 50, 16)) + chunk("data", std::string(100, '\1')))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftSource source(mixer_, 2);
    std::unique_ptr<vx::AudioClip> clip =
        c.bytes.empty() ? vx::createAudioClip(vx::makeStringId(u"nothing")) : vx::createAudioClip(archive_.add(c.name, c.bytes));
    // The clip is moved in even though it is refused. The source then keeps neither clip nor
    // buffer, and play() does nothing.
    EXPECT_FALSE(source.setClip(std::move(clip)));
    EXPECT_EQ(source.getClip(), nullptr);
    EXPECT_EQ(source.getBuffer(), nullptr);
    source.play(0);  // nothing to play
    EXPECT_FALSE(source.isPlaying());
  }
  EXPECT_EQ(mixer_->bufferCount(), 0u);
}

}  // namespace
