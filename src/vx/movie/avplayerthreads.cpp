// The movie player's four threads: decoder, video out, audio out and the
// playback worker (see webmavplayer.h).
#include <algorithm>
#include <cstring>

#include "vx/audio/softsoundbuffer.h"
#include "vx/movie/avdecoders.h"
#include "vx/movie/webmavplayer.h"
#include "vx/system/logging.h"

namespace vx {

namespace {

constexpr uint32_t kVideoPacketCapacity = 131072;
constexpr uint32_t kAudioPacketCapacity = 4096;

}  // namespace

// Waits for room, then fills the slot without holding the lock. The slot is free because
// videoCursor_ moves in step with the queue and videoOutMain() pops a slot only after it has
// finished reading it. A null picture, as in the end marker, leaves the planes alone. False means
// the decoder was told to stop.
bool WebmAvPlayer::pushPicture(const AvPicture* picture, int64_t time, bool end) {
  {
    std::unique_lock lock(videoMutex_);
    videoSpace_.wait(lock, [&] { return decoderStop_ || videoQueue_.count < kQueueSize; });
    if (decoderStop_) return false;
  }
  const uint32_t slot = videoCursor_;
  VideoFrame& f = videoPool_[slot];
  f.time = time;
  f.end = end ? 1 : 0;
  if (picture) {
    // Rows go at the slot's own strides, so a picture smaller than the
    // track's size lands in the top-left corner.
    const uint32_t widths[3] = {picture->width, (picture->width + 1) / 2, (picture->width + 1) / 2};
    // Odd sizes round up so the last row and column keep their chroma: 853x481 has chroma planes
    // of 427x241.
    const uint32_t heights[3] = {picture->height, (picture->height + 1) / 2, (picture->height + 1) / 2};
    const uint32_t strides[3] = {width_, chromaWidth_, chromaWidth_};
    for (int p = 0; p < 3; ++p) {
      for (uint32_t y = 0; y < heights[p]; ++y)
        std::memcpy(f.planes[p] + static_cast<size_t>(y) * strides[p],
                    picture->planes[p] + static_cast<ptrdiff_t>(y) * picture->strides[p], widths[p]);
    }
  }
  {
    std::lock_guard lock(videoMutex_);
    videoQueue_.push(slot);
  }
  videoReady_.notify_one();
  videoCursor_ = (videoCursor_ + 1) % kQueueSize;
  return true;
}

// Hands over like pushPicture(), once per block. If audioBlockBytes_ were 4096, a stereo block
// would hold 4096 / 4 = 1024 frames, so 1500 frames go out as 1024 and 476; at 48000 Hz the second
// is stamped 1024 * 1000000 / 48000 = 21333 microseconds after the first.
bool WebmAvPlayer::pushPcm(const int16_t* samples, uint32_t frames, uint32_t channels, int64_t time, bool end) {
  // One block holds at most audioBlockBytes_: a longer decode goes out in
  // several blocks, each stamped with the time of its first frame.
  const uint32_t perBlock = audioBlockBytes_ / (channels * 2);
  uint32_t done = 0;
  // The test comes last so that the end marker, which has no frames, still queues one block.
  do {
    const uint32_t n = std::min(frames - done, perBlock);
    {
      std::unique_lock lock(audioMutex_);
      audioSpace_.wait(lock, [&] { return decoderStop_ || audioQueue_.count < kQueueSize; });
      if (decoderStop_) return false;
    }
    const uint32_t slot = audioCursor_;
    AudioBlock& b = audioPool_[slot];
    b.time = time + static_cast<int64_t>(done) * 1000000 / sampleRate_;
    b.end = end ? 1 : 0;
    b.bytes = end ? 0 : n * channels * 2;
    if (!end) std::memcpy(b.data, samples + static_cast<size_t>(done) * channels, b.bytes);
    {
      std::lock_guard lock(audioMutex_);
      audioQueue_.push(slot);
    }
    audioReady_.notify_one();
    audioCursor_ = (audioCursor_ + 1) % kQueueSize;
    done += n;
  } while (done < frames);
  return true;
}

// Feeds both queues until a stop, an error or the end of a movie that does not loop. The decoders
// are made here because they belong to the thread that makes them; one that fails to initialize
// stays not ready and its packets are passed over.
void WebmAvPlayer::decoderMain() {
  AvAudioDecoder audio;
  if (demuxer_.getAudioCodec() != AudioCodec::None)
    audio.initialize(demuxer_.getAudioCodec(), sampleRate_, channels_, demuxer_.getAudioCodecPrivate());
  AvVideoDecoder video;
  if (demuxer_.getVideoCodec() != VideoCodec::None) video.initialize(demuxer_.getVideoCodec());
  AvPacket videoPacket(kVideoPacketCapacity);
  AvPacket audioPacket(kAudioPacketCapacity);
  bool warnedPicture = false;

  // A picture that does not fit the track's slots (larger than the track
  // says, or not 4:2:0) is dropped.
  auto fits = [&](const AvPicture& p) {
    const bool ok = p.width <= width_ && p.height <= height_ && p.chromaShiftX == 1 && p.chromaShiftY == 1;
    if (!ok && !warnedPicture) {
      VX_LOG_WARNING << "Movie picture " << p.width << "x" << p.height << " (chroma shift " << p.chromaShiftX << ","
                     << p.chromaShiftY << ") does not fit the track's " << width_ << "x" << height_
                     << " 4:2:0 frames; dropped";
      warnedPicture = true;
    }
    return ok;
  };
  // Decodes the current audio packet. The PCM may come in several pieces, so time advances with
  // each: 960 frames at 48000 Hz add 20000 microseconds. Without push the samples are dropped, but
  // the decoder still sees the packet.
  auto decodeAudio = [&](bool push) {
    int64_t time = audioPacket.time;
    return audio.decode(audioPacket.data, audioPacket.size, [&](const int16_t* samples, uint32_t frames) {
      if (!push) return true;
      const bool ok = pushPcm(samples, frames, audio.getChannels(), time, false);
      time += static_cast<int64_t>(frames) * 1000000 / sampleRate_;
      return ok;
    });
  };

  while (!decoderStop_) {
    if (demuxer_.readFrame(&videoPacket, &audioPacket)) {
      if (video.isReady() && videoPacket.size > 0) {
        if (!video.decode(videoPacket.data, videoPacket.size)) return;
        AvPicture picture;
        // One frame can yield no picture or several, so the decoder is drained before the next
        // packet.
        while (video.nextPicture(picture)) {
          if (!fits(picture)) continue;
          if (!pushPicture(&picture, videoPacket.time, false)) return;
        }
      }
      if (audio.isReady() && audioPacket.size > 0) {
        if (!decodeAudio(true)) return;
      }
      continue;
    }
    if (!demuxer_.isEndOfStream()) return;

    const auto endTime = static_cast<int64_t>(static_cast<double>(demuxer_.getDurationNs()) * 1e-9 * 1e6);
    if (video.isReady() && !pushPicture(nullptr, std::max<int64_t>(endTime, 0), true)) return;
    if (audio.isReady() && !pushPcm(nullptr, 0, audio.getChannels(), std::max<int64_t>(endTime, 0), true)) return;
    // When looping, the decoder goes straight on; what it queues next waits behind the end marker
    // until workerMain() has restarted the outputs.
    if (!loop_) return;

    demuxer_.rewind();
    if (loopStart_ > 0.0) {
      demuxer_.seek(loopStart_);
      // Decode up to the loop start without showing anything.
      double reached = 0.0;
      // Earlier frames must still be decoded because later ones may be predicted from them. The
      // read that reaches the loop start is dropped too; pushing resumes with the next one.
      while (reached < loopStart_) {
        if (decoderStop_ || !demuxer_.readFrame(&videoPacket, &audioPacket)) return;
        reached = 0.0;
        if (video.isReady() && videoPacket.size > 0) {
          if (!video.decode(videoPacket.data, videoPacket.size)) return;
          AvPicture dropped;
          video.nextPicture(dropped);
          reached = static_cast<double>(videoPacket.time) / 1e6;
        }
        if (audio.isReady() && audioPacket.size > 0) {
          if (!decodeAudio(false)) return;
          reached = static_cast<double>(audioPacket.time) / 1e6;
        }
      }
    }
  }
}

// Shows pictures at their times until an end marker or a stop. The lock is released while a
// picture is paced and copied, so the decoder can fill other slots; this slot stays at the front
// until the pop, which keeps pushPicture() from overwriting it.
void WebmAvPlayer::videoOutMain() {
  for (;;) {
    std::unique_lock lock(videoMutex_);
    videoReady_.wait(lock, [&] { return outputStop_ || videoQueue_.count > 0; });
    if (outputStop_) break;
    const uint32_t slot = videoQueue_.front();
    lock.unlock();
    const VideoFrame& f = videoPool_[slot];
    const bool end = (f.end & 1) != 0;
    if (!end) {
      clock_.startIfIdle();
      paceVideoFrame(clock_, f.time, outputStop_);
      // Held during the callback as well, so onPictureShown must not take stagingMutex_ again.
      std::lock_guard staging(stagingMutex_);
      std::memcpy(staging_, f.planes[0], frameBytes_);
      frameState_ = 1;
      ++picturesShown_;
      if (services_.onPictureShown) services_.onPictureShown(f.time);
    }
    lock.lock();
    videoQueue_.pop();
    lock.unlock();
    videoSpace_.notify_one();
    if (end) break;
  }
  {
    std::lock_guard lock(completionMutex_);
    videoFinished_ = true;
  }
  completion_.notify_all();
}

// Copies one block into the ring after the last one, once it is clear of the span from play cursor
// P to write cursor W. L1 is the part up to the ring's end, L2 the part wrapped to its start. With
// S = 1000, p = 900 and n = 300, L1 is 100 and L2 is 200: at P = 100, W = 250 the wrapped part
// reaches P and the call waits; at P = 250, W = 400 it writes.
void WebmAvPlayer::writeRing(const uint8_t* data, uint32_t n) {
  SoftSoundBuffer& buffer = *ring_.buffer;
  const uint32_t S = ring_.size;
  if (n == 0 || n > S) return;
  uint32_t p = 0;
  for (;;) {
    uint32_t P = 0, W = 0;
    buffer.getCurrentPosition(&P, &W);
    // A negative position marks a fresh start: the first block goes to the device's write cursor.
    if (ring_.writePosition < 0) ring_.writePosition = W;
    p = static_cast<uint32_t>(ring_.writePosition);
    const uint32_t L1 = p + n <= S ? n : S - p;
    const uint32_t L2 = n - L1;
    // Wait while the block would reach into the span the device is playing.
    const bool busy = (L1 > 0 && P <= W && p < W && p + L1 >= P) || (L1 > 0 && P > W && (p < W || p + L1 >= P)) ||
                      (L2 > 0 && P > W && (W != 0 || L2 >= P)) || (L2 > 0 && P <= W && W != 0 && L2 >= P);
    if (!busy) break;
    if (outputStop_) return;
    Thread::yield();
  }
  SoftSoundBuffer::Region first, second;
  if (buffer.lock(p, n, first, second)) {
    std::memcpy(first.data, data, first.bytes);
    if (second.data) std::memcpy(second.data, data + first.bytes, std::min(second.bytes, n - first.bytes));
    buffer.unlock();
  }
  ring_.writePosition = (p + n) % S;
}

void WebmAvPlayer::audioOutMain() {
  ring_.buffer->play(true);
  ring_.writePosition = -1;
  for (;;) {
    std::unique_lock lock(audioMutex_);
    audioReady_.wait(lock, [&] { return outputStop_ || audioQueue_.count > 0; });
    if (outputStop_) break;
    const uint32_t slot = audioQueue_.front();
    lock.unlock();
    const AudioBlock& b = audioPool_[slot];
    const bool end = (b.end & 1) != 0;
    clock_.followAudio(b.time);
    if (!end) {
      writeRing(b.data, b.bytes);
      ++audioBlocksWritten_;
    }
    lock.lock();
    audioQueue_.pop();
    lock.unlock();
    audioSpace_.notify_one();
    if (end) break;
  }
  ring_.buffer->stop();
  {
    std::lock_guard lock(completionMutex_);
    audioFinished_ = true;
  }
  completion_.notify_all();
}

// Waits until the outputs report their end, then lets the movie end or restarts them for the next
// loop. Audio counts 1 and video 2, so a movie without sound expects 2; with neither track the
// wait is over at once.
void WebmAvPlayer::workerMain() {
  const bool hasAudio = demuxer_.getAudioCodec() != AudioCodec::None;
  const bool hasVideo = demuxer_.getVideoCodec() != VideoCodec::None;
  const uint32_t expected = (hasAudio ? 1u : 0u) | (hasVideo ? 2u : 0u);
  for (;;) {
    std::unique_lock lock(completionMutex_);
    completion_.wait(lock, [&] {
      const uint32_t finished = (hasAudio && audioFinished_ ? 1u : 0u) | (hasVideo && videoFinished_ ? 2u : 0u);
      return outputStop_ || finished == expected;
    });
    if (outputStop_ || !loop_) break;
    lock.unlock();
    // Both outputs have reported their end; joining them first means neither uses the clock while
    // it is set back.
    joinThread(audioOut_);
    joinThread(videoOut_);
    clock_.reset();
    clock_.setElapsed(static_cast<int64_t>(loopStart_ * 1e6));
    lock.lock();
    // Cleared under the mutex and before the threads start, so an end reported by a new output
    // cannot be wiped out.
    videoFinished_ = audioFinished_ = false;
    // stop() joins this thread before the outputs: once it has asked, no new
    // output thread may start.
    if (outputStop_) break;
    // An output that does not start again would never report its end, and this
    // pass would wait for it for good: the movie ends here instead, and the
    // output that did start stops with it.
    const bool restarted = (!hasVideo || startThread(videoOut_, "[vx] VideoOutRenderer", &WebmAvPlayer::videoOutMain)) &&
                           (!hasAudio || startThread(audioOut_, "[vx] AudioOutRenderer", &WebmAvPlayer::audioOutMain));
    if (!restarted) {
      lock.unlock();
      VX_LOG_ERROR << "Cannot start the movie's output threads for its next loop; the movie ends here";
      outputStop_ = true;  // the output that did start stops too
      wakeAll();
      break;
    }
  }
  // Every way out of the loop leads here: the movie's end, a stop or a failed restart.
  playing_ = false;
}

}  // namespace vx
