/*
 * Plays a clip through a mixer buffer that a thread of its own keeps fed. prepare chooses a static
 * or a streaming buffer and ties its position notifications to an event set, play starts run on
 * the thread, and stop and pause only signal events that run waits on together with the buffer's
 * own. The thread reads mClip, buffer_ and events_ without a lock, so they may change only after
 * stop has joined it; release, play and the destructor therefore go through stop first.
 */
#include "vx/audio/softsource.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "vx/audio/softmixer.h"

namespace vx {

namespace {

// While the last data drains, the refill thread looks at the play cursor this often.
constexpr std::chrono::milliseconds DrainPoll{1};

}  // namespace

SoftSource::SoftSource(std::shared_ptr<SoftMixer> mixer, int category)
    : AudioSource(category), mixer_(std::move(mixer)) {}

// The refill thread ends before the base class deletes the clip it reads.
SoftSource::~SoftSource() { release(); }

// The old buffer is gone even when this call then fails. The new buffer and events reach the
// members only after every step that can fail has succeeded.
bool SoftSource::prepare() {
  release();
  if (!mClip || !mixer_) return false;
  const uint64_t channels = static_cast<uint64_t>(std::max(mClip->getChannels(), 0));
  const uint64_t bytesPerSample = static_cast<uint64_t>(std::max(mClip->getBytesPerSample(), 0));
  const uint64_t rate = static_cast<uint64_t>(std::max(mClip->getSampleRate(), 0));
  const uint64_t oneSecond = bytesPerSample * channels * rate;
  const uint64_t totalBytes = mClip->getTotalBytes();

  // At 44100 Hz with 2 channels of 2 bytes, oneSecond is 176400: a clip of exactly 176400 bytes is
  // still static, one of 176404 streams if the clip allows it.
  const bool streaming = mClip->isStreamable() && totalBytes > oneSecond;
  const uint64_t bytes = streaming ? oneSecond : totalBytes;
  if (bytes == 0 || bytes > SoftSoundBuffer::MaxBytes || bytesPerSample * 8 > 0xFFFF) return false;

  SoftBufferFormat format;
  format.channels = static_cast<uint16_t>(channels);
  format.bitsPerSample = static_cast<uint16_t>(bytesPerSample * 8);
  format.sampleRate = static_cast<uint32_t>(rate);
  std::unique_ptr<SoftSoundBuffer> buffer = mixer_->createBuffer(format, static_cast<uint32_t>(bytes));
  if (!buffer) return false;

  auto events = std::make_shared<EventSet>(EventCount);
  const uint32_t size = buffer->size();
  // The half boundary sits on a whole frame.
  const uint32_t half = (size / 2) - (size / 2) % format.blockAlign();
  // Each position is the last byte of its half. For a 22050-byte buffer with 2-byte frames, 11025
  // is rounded down to a half of 11024, so Half fires at 11023 and End at 22049.
  std::vector<SoftSoundBuffer::Notification> notifications{{size - 1, events, End}};
  if (streaming) notifications.push_back({half - 1, events, Half});
  // With a half of 0 the position half - 1 has wrapped around, so that case is refused before the
  // list reaches the buffer.
  if ((streaming && half == 0) || !buffer->setNotifications(std::move(notifications))) return false;

  buffer_ = std::move(buffer);
  events_ = std::move(events);
  static_ = !streaming;
  bufferBytes_ = size;
  halfBytes_ = half;
  paused_ = false;
  // setVolume and setPan do nothing without a buffer, so they come after buffer_ is set.
  setPriority(DefaultPriority);
  setVolume(1.0f);
  setPan(0.0f);
  return true;
}

void SoftSource::release() {
  // run holds plain references to the buffer and the events, so the thread has to be joined before
  // either is dropped.
  stop();
  buffer_.reset();
  events_.reset();
  bufferBytes_ = 0;
  halfBytes_ = 0;
}

void SoftSource::play(int32_t loopCount) {
  stop();
  if (!buffer_ || !mClip) return;
  // Playing from this call on, so that a caller polling isPlaying never sees
  // the gap before the thread gets going.
  running_ = true;
  Thread::Attributes attributes = Thread::defaultAttributes();
  attributes.name = "[vx] AudioSource";
  // Into thread_ before the body runs: stop() joins whatever may touch this source.
  if (!Thread::startInto(thread_, attributes, &SoftSource::run, this, loopCount)) running_ = false;
}

void SoftSource::stop() {
  // The events are reset only after the join; cleared earlier, Stop could vanish before the thread
  // has seen it. A thread that ended by itself is still joinable and is collected here too.
  if (events_) events_->set(Stop);
  if (thread_.joinable()) joinThread(thread_);
  if (events_) events_->resetAll();
}

void SoftSource::pause() {
  if (!events_) return;
  // A toggle: the first call pauses, the next resumes. The buffer itself is stopped and restarted
  // by run when it sees the event.
  if (!paused_) {
    paused_ = true;
    events_->set(Pause);
  } else {
    paused_ = false;
    events_->set(Resume);
  }
}

bool SoftSource::isBufferPlaying() const { return buffer_ && buffer_->isPlaying(); }

void SoftSource::setPriority(int priority) { priority_ = static_cast<int16_t>(priority); }

void SoftSource::setFrequency(int hertz) {
  if (!buffer_ || hertz == frequency_) return;
  frequency_ = hertz;
  // Zero or a negative rate is remembered but not passed on, so the buffer keeps its current rate.
  if (hertz > 0) buffer_->setFrequency(static_cast<uint32_t>(hertz));
}

void SoftSource::setVolume(float gain) {
  gain = std::clamp(gain, 0.0f, 1.0f);
  if (!buffer_ || gain == volume_) return;
  volume_ = gain;
  buffer_->setVolume(toDirectSoundVolume(gain));
}

void SoftSource::setPan(float pan) {
  pan = std::clamp(pan, -1.0f, 1.0f);
  if (!buffer_ || pan == pan_) return;
  pan_ = pan;
  // The farther the pan is from the centre, the lower the gain 1 - |pan| converted here. That
  // level's size becomes a positive pan to the right, the level itself a negative one to the left,
  // each held within the buffer's limit.
  const int32_t level = toDirectSoundVolume(1.0f - std::abs(pan));
  int32_t value = 0;
  if (pan > 0.0f) value = std::min(std::abs(level), SoftSoundBuffer::PanRight);
  if (pan < 0.0f) value = std::max(level, SoftSoundBuffer::PanLeft);
  buffer_->setPan(value);
}

void SoftSource::writeBuffer(uint32_t offset, const uint8_t* bytes, uint32_t size) {
  SoftSoundBuffer::Region regions[2];
  if (size == 0 || !buffer_->lock(offset, size, regions[0], regions[1])) return;
  // A locked range that passes the end of the ring comes back in two regions; the source pointer
  // moves on by the first one's size, so the second continues where it stopped.
  for (const SoftSoundBuffer::Region& region : regions) {
    if (region.bytes > 0) std::memcpy(region.data, bytes, region.bytes);
    bytes += region.bytes;
  }
  buffer_->unlock();
}

bool SoftSource::playCursorWithin(uint32_t begin, uint32_t end) const {
  uint32_t play = 0;
  buffer_->getCurrentPosition(&play, nullptr);
  return play >= begin && play < end;
}

void SoftSource::run(int32_t loopCount) {
  AudioClip& clip = *mClip;
  SoftSoundBuffer& buffer = *buffer_;
  EventSet& events = *events_;

  clip.seek(0.0);
  // A streaming buffer always loops, because it is a ring and repeats of the clip are counted
  // below. A static one loops unless loopCount is 0; a loopCount of 2 gives a limit of 3 passes, a
  // negative one a limit of 0.
  const bool looping = !(static_ && loopCount == 0);
  std::vector<uint8_t> staging(bufferBytes_);
  uint32_t got = 0;
  bool ended = clip.read(staging.data(), bufferBytes_, got);
  writeBuffer(0, staging.data(), got);
  // A static buffer repeats by itself; it stops at the end of its last pass.
  buffer.setPassLimit(static_ && loopCount >= 0 ? loopCount + 1 : 0);
  buffer.setCurrentPosition(0);
  buffer.play(looping);

  int32_t currentLoop = 0;
  uint32_t lastOffset = 0;
  uint32_t stopPosition = 0;
  bool stopped = false;
  for (;;) {
    const int event = events.waitAny();
    // A negative result from the wait is treated like Stop, so the thread ends instead of
    // spinning.
    if (event == Stop || event < 0) {
      stopped = true;
      break;
    }
    if (event == Pause) {
      buffer.stop();
      continue;
    }
    if (event == Resume) {
      buffer.play(looping);
      continue;
    }

    if (static_) {
      // End arrives after every pass of a static buffer, so only the buffer can tell whether this
      // was the last one.
      if (buffer.hasReachedEnd()) break;
      continue;
    }

    // The half just played is refilled while the other one sounds.
    const uint32_t fillOffset = event == Half ? 0 : halfBytes_;
    // The second half takes whatever the first leaves over, since rounding to a frame can make the
    // two unequal.
    const uint32_t fillBytes = event == Half ? halfBytes_ : bufferBytes_ - halfBytes_;
    // The previous refill wrote the clip's last bytes into the other half, which starts to sound
    // now. The half just played is silenced so that old data is not heard after them.
    if (ended) {
      std::memset(staging.data(), 0, fillBytes);
      writeBuffer(fillOffset, staging.data(), fillBytes);
      break;
    }
    ended = clip.read(staging.data(), fillBytes, got);
    if (!ended) {
      writeBuffer(fillOffset, staging.data(), got);
      continue;
    }
    // Counts finished passes: with loopCount 1 the first end gives 1 <= 1 and repeats, the second
    // gives 2 and goes to the final branch, where ended stays true for the next event.
    ++currentLoop;
    if (loopCount < 0 || currentLoop <= loopCount) {
      // Repeats start at the clip's loop start, right behind its last bytes.
      clip.seek(clip.getLoopStart());
      uint32_t more = 0;
      clip.read(staging.data() + got, fillBytes - got, more);
      ended = false;
      writeBuffer(fillOffset, staging.data(), got + more);
    } else {
      lastOffset = fillOffset;
      // Marks where real data ends. If 10000 bytes were left for the first half, the range is 0 to
      // 10000 and the rest of that half is silence.
      stopPosition = fillOffset + got;
      std::memset(staging.data() + got, 0, fillBytes - got);
      writeBuffer(fillOffset, staging.data(), fillBytes);
    }
  }

  // Let the last real data be heard; a stop ends the wait.
  if (!stopped && stopPosition != 0) {
    // While paused, the cursor stays inside the range and the wait goes on, so a paused tail can
    // still be resumed.
    while (playCursorWithin(lastOffset, stopPosition)) {
      const int event = events.waitAny(DrainPoll);
      if (event == Stop) break;
      if (event == Pause) buffer.stop();
      if (event == Resume) buffer.play(looping);
    }
  }

  buffer.stop();
  // Cleared last, so isPlaying stays true until the tail has been heard or the run was stopped.
  running_ = false;
}

}  // namespace vx
