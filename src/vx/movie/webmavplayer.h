#pragma once
// The movie player behind vx::AvPlayer (see avplayer.h). Four threads:
//   "[vx] AvDecoder" (from open): reads the demuxer, decodes, and fills the
//     video and audio queues, 32 entries each, blocking while one is full;
//   "[vx] VideoOutRenderer" (from play): paces pictures against the clock and
//     copies each into the staging frame, which updateTexture uploads on the
//     main thread;
//   "[vx] AudioOutRenderer" (from play): writes PCM into the sound ring ahead
//     of the mixer and keeps the clock from running ahead of the sound;
//   "[vx] AvPlaybackWorker" (from play): waits for both outputs to take their
//     end markers, then ends playback or restarts the outputs for a loop.
// Queues hold indices of pool slots inside one block of frame memory made by
// open; nothing is allocated per frame. A producer fills a slot outside the
// lock and publishes it under the queue's mutex; a consumer reads its front
// slot and pops it only when done with it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "vx/movie/avclock.h"
#include "vx/movie/avplayer.h"
#include "vx/movie/webmdemuxer.h"
#include "vx/platform/thread.h"

namespace vx {

class SoftSoundBuffer;

class WebmAvPlayer final : public AvPlayer {
 public:
  static constexpr uint32_t kQueueSize = 32;
  static constexpr uint32_t kAudioBlockBytesPerChannel = 4096;
  // Larger pictures are refused at open rather than allocating for them.
  static constexpr uint32_t kMaxPictureSide = 4096;

  explicit WebmAvPlayer(const AvPlayerServices& services);
  ~WebmAvPlayer() override;

  bool open(WStringView path, bool loop, double loopStart) override;
  // Opens a stream the caller already has (tests, tools).
  bool open(std::shared_ptr<DataStream> stream, bool loop, double loopStart);
  void close() override;
  void play() override;
  void stop() override;
  bool isPlaying() const override { return playing_.load(); }
  int64_t getTime() const override { return clock_.elapsed(); }
  bool updateTexture() override;
  Texture* getLumaTexture() const override { return luma_.get(); }
  Texture* getChromaTexture() const override { return chroma_.get(); }
  void getQuad(MovieQuad& out, float width, float height) const override;
  void setVolume(float volume) override;

  // Tests: asked before each of the player's threads starts, by its name; a
  // false answer makes that start fail as a refused thread start would.
  using ThreadStartHook = bool (*)(const char* name);
  static void setThreadStartHook(ThreadStartHook hook);

  // State for tests.
  const WebmDemuxer& getDemuxer() const { return demuxer_; }
  SoftSoundBuffer* getSoundBuffer() const { return ring_.buffer.get(); }
  double getLoopStart() const { return loopStart_; }
  // Pictures and sound blocks the outputs have taken since open.
  uint64_t getPicturesShown() const { return picturesShown_.load(); }
  uint64_t getAudioBlocksWritten() const { return audioBlocksWritten_.load(); }
  // Bytes of the staging frame (Y, then U, then V), valid while no picture
  // is being copied in; null without a video track.
  const uint8_t* getStagingFrame() const { return staging_; }
  uint32_t getFrameBytes() const { return frameBytes_; }

 private:
  struct FrameQueue {
    uint32_t slots[kQueueSize] = {};
    uint32_t read = 0, write = 0, count = 0;
    void push(uint32_t slot);
    void pop();
    uint32_t front() const { return slots[read]; }
    void clear() { read = write = count = 0; }
  };
  struct VideoFrame {
    int64_t time = 0;
    uint32_t end = 0;
    uint8_t* planes[3] = {};
  };
  struct AudioBlock {
    int64_t time = 0;
    uint32_t end = 0;
    uint32_t bytes = 0;
    uint8_t* data = nullptr;
  };
  struct SoundRing {
    std::unique_ptr<SoftSoundBuffer> buffer;
    uint32_t size = 0;
    int64_t writePosition = -1;
  };

  bool openDemuxed(bool loop, double loopStart);
  bool createTextures();
  bool createSoundRing();
  // False when the thread could not be started.
  bool startThread(Thread& slot, const char* name, void (WebmAvPlayer::*body)());
  // Each thread gets vx::WorkerStopLimit to stop; one that does not is
  // abandoned and the program ends (vx::abandonThread).
  void joinAll();
  // Wakes every thread wherever it waits (after a stop flag was set).
  void wakeAll();

  void decoderMain();
  void videoOutMain();
  void audioOutMain();
  void workerMain();
  // Decoder side of the queues: false when the decoder must stop.
  bool pushPicture(const struct AvPicture* picture, int64_t time, bool end);
  bool pushPcm(const int16_t* samples, uint32_t frames, uint32_t channels, int64_t time, bool end);
  void writeRing(const uint8_t* data, uint32_t n);
  void uploadPlane(Texture& texture, const uint8_t* source, uint32_t rowBytes, uint32_t rows);

  AvPlayerServices services_;
  WebmDemuxer demuxer_;
  std::atomic<bool> outputStop_{true};
  std::atomic<bool> decoderStop_{true};
  std::atomic<bool> playing_{false};
  bool loop_ = false;
  double loopStart_ = 0.0;

  // Frame memory: 33 pictures (pool slots, then staging), then 32 PCM blocks.
  uint8_t* memory_ = nullptr;
  size_t memoryBytes_ = 0;
  uint32_t width_ = 0, height_ = 0, chromaWidth_ = 0, chromaHeight_ = 0;
  uint32_t frameBytes_ = 0;
  uint32_t audioBlockBytes_ = 0;
  uint32_t channels_ = 0, sampleRate_ = 0;
  uint32_t videoCursor_ = 0, audioCursor_ = 0;
  FrameQueue videoQueue_, audioQueue_;
  VideoFrame videoPool_[kQueueSize];
  AudioBlock audioPool_[kQueueSize];
  AvClock clock_;
  std::shared_ptr<Texture> luma_, chroma_;
  uint8_t* staging_ = nullptr;
  int32_t frameState_ = -1;  // -1 no picture yet, 1 waiting for upload, 0 uploaded
  SoundRing ring_;
  bool videoFinished_ = false, audioFinished_ = false;
  std::atomic<uint64_t> picturesShown_{0}, audioBlocksWritten_{0};

  std::mutex videoMutex_, audioMutex_, stagingMutex_, completionMutex_;
  // One space condition per queue: the decoder waits on the one whose queue is full.
  std::condition_variable videoSpace_, audioSpace_, videoReady_, audioReady_, completion_;
  Thread decoder_, videoOut_, audioOut_, worker_;
};

}  // namespace vx
