// The software mixer and its sound buffers: gains in hundredths of a decibel,
// pan, resampling, cursors, notifications, locks; and the event set the
// refill threads wait on.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "vx/audio/eventset.h"
#include "vx/audio/softmixer.h"
#include "vx/audio/softsoundbuffer.h"

namespace {

using vx::EventSet;
using vx::SoftBufferFormat;
using vx::SoftMixer;
using vx::SoftSoundBuffer;

SoftBufferFormat format(uint16_t channels, uint16_t bits, uint32_t rate) {
  SoftBufferFormat f;
  f.channels = channels;
  f.bitsPerSample = bits;
  f.sampleRate = rate;
  return f;
}

// A request that runs past the end of the ring comes back as two regions, so the bytes are copied
// in two parts before the unlock. The assertion returns from this helper only: a refused lock
// marks the test failed, but the calling test carries on.
void fill(SoftSoundBuffer& buffer, uint32_t offset, const void* bytes, uint32_t size) {
  SoftSoundBuffer::Region first, second;
  ASSERT_TRUE(buffer.lock(offset, size, first, second));
  std::memcpy(first.data, bytes, first.bytes);
  // The source continues where the first part ended. The second region has 0 bytes when the range
  // does not wrap.
  if (second.bytes > 0) std::memcpy(second.data, static_cast<const uint8_t*>(bytes) + first.bytes, second.bytes);
  buffer.unlock();
}

// Starts at offset 0 with two bytes per sample, so the samples must fit the buffer, and an empty
// vector would fail because a lock of 0 bytes is refused.
void fillSamples(SoftSoundBuffer& buffer, const std::vector<int16_t>& samples) {
  fill(buffer, 0, samples.data(), static_cast<uint32_t>(samples.size() * 2));
}

uint32_t playCursor(const SoftSoundBuffer& buffer) {
  uint32_t play = 0;
  buffer.getCurrentPosition(&play, nullptr);
  return play;
}

TEST(SoftMixer, RefusesFormatsItCannotPlay) {
  auto mixer = SoftMixer::create();
  EXPECT_NE(mixer->createBuffer(format(2, 16, 44100), 4096), nullptr);
  // The smallest accepted case: a single one-byte frame at the lowest rate, 100. The same limit is
  // tested from below with 99 further down.
  EXPECT_NE(mixer->createBuffer(format(1, 8, 100), 1), nullptr);
  EXPECT_EQ(mixer->createBuffer(format(2, 16, 44100), 0), nullptr);
  EXPECT_EQ(mixer->createBuffer(format(2, 16, 44100), 3), nullptr);  // less than one frame
  EXPECT_EQ(mixer->createBuffer(format(3, 16, 44100), 4096), nullptr);
  EXPECT_EQ(mixer->createBuffer(format(0, 16, 44100), 4096), nullptr);
  EXPECT_EQ(mixer->createBuffer(format(2, 24, 44100), 4096), nullptr);
  EXPECT_EQ(mixer->createBuffer(format(2, 16, 99), 4096), nullptr);
  EXPECT_EQ(mixer->createBuffer(format(2, 16, 200001), 4096), nullptr);
  // With one-byte frames, rounding down to whole frames cannot bring the size back under the
  // limit, so it is the limit itself that refuses this.
  EXPECT_EQ(mixer->createBuffer(format(1, 8, 8000), SoftSoundBuffer::MaxBytes + 1), nullptr);
  // Whole frames only.
  EXPECT_EQ(mixer->createBuffer(format(2, 16, 44100), 4099)->size(), 4096u);
}

TEST(SoftMixer, SilentWithoutPlayingBuffersAndBuffersLeaveWhenDeleted) {
  auto mixer = SoftMixer::create();
  // The result is interleaved stereo, so 16 frames give 32 samples.
  EXPECT_EQ(mixer->mix(16), std::vector<int16_t>(32, 0));
  {
    auto buffer = mixer->createBuffer(format(1, 16, 48000), 2048);
    fillSamples(*buffer, std::vector<int16_t>(1024, 1234));
    EXPECT_EQ(mixer->bufferCount(), 1u);
    EXPECT_EQ(mixer->mix(4), std::vector<int16_t>(8, 0));  // not playing yet
    buffer->play(true);
    EXPECT_EQ(mixer->mix(4), std::vector<int16_t>(8, 1234));
  }
  // Leaving the inner scope deleted a buffer that was still playing. The mixer must drop it from
  // its list then, or the next mix would read freed memory.
  EXPECT_EQ(mixer->bufferCount(), 0u);
  EXPECT_EQ(mixer->mix(4), std::vector<int16_t>(8, 0));
}

// Levels in hundredths of a decibel as gains: 10^(v/2000).
TEST(SoftMixer, VolumeAndPanGainTable) {
  // Volume lowers both sides; a positive pan lowers the left side further and a negative one the
  // right. For volume -602 and pan 602 the left is 10000 * 0.5 * 0.5 = 2500 and the right 10000 *
  // 0.5 = 5000.
  struct Case {
    int32_t volume, pan;
    int16_t left, right;
  };
  const Case cases[] = {
      {0, 0, 10000, 10000},         {-602, 0, 5000, 5000},       {-2000, 0, 1000, 1000},
      {-4000, 0, 100, 100},         {-10000, 0, 0, 0},           {0, 602, 5000, 10000},
      {0, -602, 10000, 5000},       {0, 10000, 0, 10000},        {0, -10000, 10000, 0},
      {-602, 602, 2500, 5000},      {-602, -2000, 5000, 500},
  };
  auto mixer = SoftMixer::create();
  auto buffer = mixer->createBuffer(format(1, 16, 48000), 8192);
  fillSamples(*buffer, std::vector<int16_t>(4096, 10000));
  buffer->play(true);
  // The cases share one looping buffer, and each moves it on by 8 frames. As all samples are
  // equal, the position has no effect on the levels.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    ASSERT_TRUE(buffer->setVolume(c.volume));
    ASSERT_TRUE(buffer->setPan(c.pan));
    EXPECT_EQ(buffer->getVolume(), c.volume);
    EXPECT_EQ(buffer->getPan(), c.pan);
    const std::vector<int16_t> out = mixer->mix(8);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
  }
  // Out of range: refused, nothing changes.
  EXPECT_FALSE(buffer->setVolume(1));
  EXPECT_FALSE(buffer->setVolume(-10001));
  EXPECT_FALSE(buffer->setPan(10001));
  // These are the values of the last row of the table, so a row added after it changes what is
  // expected here.
  EXPECT_EQ(buffer->getVolume(), -602);
  EXPECT_EQ(buffer->getPan(), -2000);

  EXPECT_FLOAT_EQ(vx::gainFromHundredthsDb(0), 1.0f);
  EXPECT_NEAR(vx::gainFromHundredthsDb(-602), 0.5f, 1e-4f);
  // The lowest level is true silence. The formula alone would give 10^-5, which this comparison
  // would not accept as 0.
  EXPECT_FLOAT_EQ(vx::gainFromHundredthsDb(-10000), 0.0f);
}

TEST(SoftMixer, SampleFormatsAndChannels) {
  auto mixer = SoftMixer::create();
  // Stereo 16-bit keeps its sides; mono feeds both; 8-bit is centred at 128.
  auto stereo = mixer->createBuffer(format(2, 16, 48000), 16);
  fillSamples(*stereo, {100, -200, 100, -200, 100, -200, 100, -200});
  stereo->play(true);
  EXPECT_EQ(mixer->mix(2), (std::vector<int16_t>{100, -200, 100, -200}));
  // Voices are summed, so one left playing would add its samples to the checks that follow.
  stereo->stop();

  auto unsigned8 = mixer->createBuffer(format(1, 8, 48000), 4);
  // 192 lies 64 above the centre, and 64 * 256 = 16384 at 16 bits.
  const uint8_t bytes[4] = {128 + 64, 128 + 64, 128 + 64, 128 + 64};
  fill(*unsigned8, 0, bytes, 4);
  unsigned8->play(true);
  EXPECT_EQ(mixer->mix(2), (std::vector<int16_t>{16384, 16384, 16384, 16384}));

  // A fresh 8-bit buffer is silent, not at full negative swing.
  auto silent8 = mixer->createBuffer(format(2, 8, 48000), 64);
  silent8->play(true);
  // The 16384 comes from unsigned8, which is still playing; the fresh buffer must add 0. Filled
  // with zero bytes, it would add -128 * 256 = -32768 and pull the sum down to -16384.
  EXPECT_EQ(mixer->mix(2), (std::vector<int16_t>{16384, 16384, 16384, 16384}));

  // Voices add up and the sum is clamped to 16 bits.
  auto loud = mixer->createBuffer(format(1, 16, 48000), 8);
  fillSamples(*loud, {30000, 30000, 30000, 30000});
  loud->play(true);
  // Three voices play here: 16384 + 0 + 30000 = 46384, which is clamped to 32767.
  EXPECT_EQ(mixer->mix(1), (std::vector<int16_t>{32767, 32767}));
  // The samples are replaced while the buffer plays. The whole ring is overwritten, so it does not
  // matter where the play cursor stands.
  fillSamples(*loud, {-30000, -30000, -30000, -30000});
  unsigned8->stop();
  silent8->stop();
  auto quiet = mixer->createBuffer(format(1, 16, 48000), 8);
  fillSamples(*quiet, {-30000, -30000, -30000, -30000});
  quiet->play(true);
  // Only loud and quiet still play: -30000 - 30000 = -60000, clamped to -32768.
  EXPECT_EQ(mixer->mix(1), (std::vector<int16_t>{-32768, -32768}));
}

// Playback frequency resamples by linear interpolation: the pitch, and with
// it the number of output frames a pass takes, follows frequency / 48000.
TEST(SoftMixer, FrequencyChangesPitch) {
  // One pass takes 4800 * 48000 / frequency output frames, for example 14400 at 16000. Frequency 0
  // selects the rate of the buffer's format, 24000, and so gives 9600.
  struct Case {
    uint32_t frequency;
    size_t framesForOnePass;
  };
  const Case cases[] = {{48000, 4800}, {24000, 9600}, {96000, 2400}, {16000, 14400}, {0, 9600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    auto mixer = SoftMixer::create();
    auto buffer = mixer->createBuffer(format(1, 16, 24000), 4800 * 2);  // 4800 frames at a 24 kHz format
    // Interpolating between equal samples gives the same value, so every sounding frame is exactly
    // 7000. The counts therefore also show that the steps after the last source frame do not fade
    // towards 0.
    fillSamples(*buffer, std::vector<int16_t>(4800, 7000));
    ASSERT_TRUE(buffer->setFrequency(c.frequency));
    buffer->play(false);
    // Longer than the slowest pass of 14400 frames, so the silence after the end is part of the
    // output in every case.
    const std::vector<int16_t> out = mixer->mix(20000);
    size_t sounding = 0;
    while (sounding < 20000 && out[2 * sounding] == 7000) ++sounding;
    EXPECT_EQ(sounding, c.framesForOnePass);
    EXPECT_EQ(out[2 * sounding], 0);
    EXPECT_FALSE(buffer->isPlaying());
    EXPECT_TRUE(buffer->hasReachedEnd());
  }
  auto mixer = SoftMixer::create();
  auto buffer = mixer->createBuffer(format(1, 16, 24000), 64);
  EXPECT_FALSE(buffer->setFrequency(99));
  EXPECT_FALSE(buffer->setFrequency(200001));
  // The refused values left the format's rate in place.
  EXPECT_EQ(buffer->getFrequency(), 24000u);
}

TEST(SoftMixer, InterpolatesBetweenFrames) {
  auto mixer = SoftMixer::create();
  auto buffer = mixer->createBuffer(format(1, 16, 24000), 8);
  // At 24000 each output frame advances half a source frame, so the four frames fill eight
  // outputs. The last one lies between 3000 and the first frame again: (3000 + 0) / 2 = 1500.
  fillSamples(*buffer, {0, 1000, 2000, 3000});
  buffer->play(true);
  const std::vector<int16_t> out = mixer->mix(8);
  const std::vector<int16_t> left{out[0], out[2], out[4], out[6], out[8], out[10], out[12], out[14]};
  // Half steps between frames, wrapping from the last frame to the first.
  EXPECT_EQ(left, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 1500}));
}

TEST(SoftMixer, CursorsMoveByBlocksAndPlayStopKeepThePosition) {
  auto mixer = SoftMixer::create();
  auto buffer = mixer->createBuffer(format(2, 16, 48000), 48000 * 4);
  // Both start at 1 so that a cursor that was not written cannot pass for 0.
  uint32_t play = 1, write = 1;
  buffer->getCurrentPosition(&play, &write);
  EXPECT_EQ(play, 0u);
  // The write cursor runs one block ahead of the play cursor, even before the buffer has played. A
  // frame here is 4 bytes.
  EXPECT_EQ(write, SoftMixer::BlockFrames * 4);

  buffer->play(true);
  mixer->mix(SoftMixer::BlockFrames);
  buffer->getCurrentPosition(&play, &write);
  EXPECT_EQ(play, SoftMixer::BlockFrames * 4);
  EXPECT_EQ(write, 2 * SoftMixer::BlockFrames * 4);

  buffer->stop();
  mixer->mix(SoftMixer::BlockFrames);
  EXPECT_EQ(playCursor(*buffer), SoftMixer::BlockFrames * 4);
  EXPECT_FALSE(buffer->isPlaying());
  // Stopping by hand is not reaching the end; only a buffer that runs out sets that mark.
  EXPECT_FALSE(buffer->hasReachedEnd());
  buffer->play(true);
  mixer->mix(10);
  // Playing resumes from the kept position, and the cursor advances by the frames mixed, here 10,
  // without rounding to a whole block.
  EXPECT_EQ(playCursor(*buffer), (SoftMixer::BlockFrames + 10) * 4);

  // The write cursor wraps.
  buffer->setCurrentPosition(48000 * 4 - 8);
  buffer->getCurrentPosition(&play, &write);
  EXPECT_EQ(play, 48000u * 4 - 8);
  // The play cursor is two frames before the end, so 8 bytes of the block ahead lie before the
  // wrap and the rest after it.
  EXPECT_EQ(write, SoftMixer::BlockFrames * 4 - 8);
}

TEST(SoftMixer, LocksSplitAtTheWrap) {
  auto mixer = SoftMixer::create();
  auto buffer = mixer->createBuffer(format(1, 16, 48000), 1000);
  SoftSoundBuffer::Region first, second;
  // Of the 300 bytes, 100 fit at 900 to 999 and the other 200 continue at 0 to 199.
  ASSERT_TRUE(buffer->lock(900, 300, first, second));
  EXPECT_EQ(first.bytes, 100u);
  EXPECT_EQ(second.bytes, 200u);
  std::memset(first.data, 1, first.bytes);
  std::memset(second.data, 2, second.bytes);
  buffer->unlock();
  ASSERT_TRUE(buffer->lock(0, 1000, first, second));
  EXPECT_EQ(first.bytes, 1000u);
  EXPECT_EQ(second.bytes, 0u);
  EXPECT_EQ(first.data[199], 2);
  // Byte 200 is the first one behind the wrapped part. It still holds the 0 of a fresh 16-bit
  // buffer, so nothing was written past the second region.
  EXPECT_EQ(first.data[200], 0);
  EXPECT_EQ(first.data[900], 1);
  buffer->unlock();

  // An offset equal to the size is refused rather than wrapped to 0, as are a length greater than
  // the ring and a length of 0.
  EXPECT_FALSE(buffer->lock(1000, 10, first, second));
  EXPECT_FALSE(buffer->lock(0, 1001, first, second));
  EXPECT_FALSE(buffer->lock(10, 0, first, second));
}

// Notifications fire in the block in which the play cursor moves past them.
TEST(SoftMixer, NotificationsFireWhenTheCursorPasses) {
  auto mixer = SoftMixer::create();
  const uint32_t frames = 4096;
  auto buffer = mixer->createBuffer(format(2, 16, 48000), frames * 4);
  auto events = std::make_shared<EventSet>(5);
  // Offsets are in bytes and need not be sorted. The last byte, 16383, belongs to frame 4095, and
  // byte 8191 to frame 2047.
  ASSERT_TRUE(buffer->setNotifications({{frames * 4 - 1, events, 4}, {frames * 2 - 1, events, 3}}));
  // One refusal each for an offset equal to the size, an event number outside 0 to 4 and a missing
  // event set. A refused list leaves the earlier one in force, as the events below still fire.
  EXPECT_FALSE(buffer->setNotifications({{frames * 4, events, 4}}));
  EXPECT_FALSE(buffer->setNotifications({{0, events, 5}}));
  EXPECT_FALSE(buffer->setNotifications({{0, nullptr, 0}}));

  buffer->play(true);
  // 2047 frames bring the cursor to byte 8188, short of 8191. One more frame takes it to 8192.
  mixer->mix(2047);
  EXPECT_FALSE(events->isSet(3));
  mixer->mix(1);  // frame 2047 passed
  EXPECT_TRUE(events->isSet(3));
  EXPECT_FALSE(events->isSet(4));
  // Waiting also clears the event, which is why event 3 can be checked as unset after the next
  // mix.
  EXPECT_EQ(events->waitAny(), 3);
  // The cursor reaches byte 16384, which is the end of the ring, and wraps to 0. The notification
  // on the last byte must not be lost in that wrap.
  mixer->mix(2048);
  EXPECT_TRUE(events->isSet(4));
  EXPECT_FALSE(events->isSet(3));
  EXPECT_EQ(events->waitAny(), 4);

  // A block that spans the whole ring passes both.
  mixer->mix(frames + 100);
  EXPECT_TRUE(events->isSet(3));
  EXPECT_TRUE(events->isSet(4));
}

// A looping buffer with a pass limit stops by itself exactly at the end of
// its last pass, however the passes fall into blocks.
TEST(SoftMixer, PassLimitStopsAtTheEndOfTheLastPass) {
  auto mixer = SoftMixer::create();
  auto buffer = mixer->createBuffer(format(1, 16, 48000), 300 * 2);  // 300 frames, shorter than a block
  fillSamples(*buffer, std::vector<int16_t>(300, 4000));
  auto events = std::make_shared<EventSet>(5);
  ASSERT_TRUE(buffer->setNotifications({{599, events, 4}}));
  // The limit counts all passes, the first included: 3 * 300 = 900 sounding frames. A source's
  // play() counts repeats instead.
  buffer->setPassLimit(3);
  buffer->play(true);
  const std::vector<int16_t> out = mixer->mix(2048);
  size_t sounding = 0;
  while (sounding < 2048 && out[2 * sounding] == 4000) ++sounding;
  EXPECT_EQ(sounding, 900u);
  EXPECT_EQ(out[2 * 900], 0);
  EXPECT_FALSE(buffer->isPlaying());
  EXPECT_TRUE(buffer->hasReachedEnd());
  // The notification on the last byte fires even though the buffer stops at that very point.
  EXPECT_TRUE(events->isSet(4));
  EXPECT_EQ(playCursor(*buffer), 0u);
  buffer->stop();
  // A stop() after the end does not clear the mark, so the two ways of stopping stay
  // distinguishable afterwards.
  EXPECT_TRUE(buffer->hasReachedEnd());
  // Playing again starts over and clears the end mark.
  buffer->setPassLimit(0);
  buffer->play(true);
  EXPECT_FALSE(buffer->hasReachedEnd());
  // Limit 0 means no limit: the 2048 frames run through the 300-frame ring more than six times
  // without a gap.
  EXPECT_EQ(mixer->mix(2048), std::vector<int16_t>(4096, 4000));
}

// ---- EventSet ----

TEST(EventSet, LowestSetEventWinsAndIsCleared) {
  // Five events are numbered 0 to 4. Waiting returns them by number, not in the order they were
  // set: 4, 1, 3 come out as 1, 3, 4.
  EventSet events(5);
  events.set(4);
  events.set(1);
  events.set(3);
  events.set(7);   // out of range: ignored
  events.set(-1);
  EXPECT_EQ(events.waitAny(), 1);
  EXPECT_EQ(events.waitAny(), 3);
  EXPECT_EQ(events.waitAny(), 4);
  // With nothing set, the wait ends after its timeout and returns -1.
  EXPECT_EQ(events.waitAny(std::chrono::milliseconds(1)), -1);
  events.set(2);
  events.set(2);  // setting twice is one signal
  EXPECT_EQ(events.waitAny(), 2);
  EXPECT_EQ(events.waitAny(std::chrono::milliseconds(1)), -1);
  events.set(0);
  events.reset(0);
  EXPECT_FALSE(events.isSet(0));
  events.set(0);
  events.set(4);
  events.resetAll();
  EXPECT_EQ(events.waitAny(std::chrono::milliseconds(1)), -1);
}

TEST(EventSet, WakesAWaitingThreadAndReportsIdle) {
  EventSet events(5);
  // Idle means that a thread is waiting with nothing left to handle. That makes it usable as a
  // sign that a refill thread has caught up.
  EXPECT_FALSE(events.isIdle());  // nobody waits
  int got = -1;
  std::thread waiter([&] { got = events.waitAny(); });
  while (!events.isIdle()) std::this_thread::yield();
  // The event is set only once the other thread is known to wait, so this tests the wake-up and
  // not an event that was already there.
  events.set(2);
  waiter.join();
  // Reading got is sound only after the join, which orders it after the other thread's write.
  EXPECT_EQ(got, 2);
  EXPECT_FALSE(events.isIdle());
}

}  // namespace
