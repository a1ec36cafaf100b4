/*
 * Opens a WebM movie, prepares what its threads share, and starts, stops and joins those threads.
 * Both open() forms lead to openDemuxed(), which checks the sizes, divides one page block into
 * pool slots, creates the textures and the sound ring, and starts the decoder last. play() then
 * starts the outputs and the worker, while updateTexture() carries the staged picture into the two
 * textures. close() undoes all of this in one place, which is why the failure paths of
 * openDemuxed() call it before they return.
 */
#include "vx/movie/webmavplayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cstdint>

#include "vx/audio/audiosystem.h"
#include "vx/audio/softaudiodevice.h"
#include "vx/audio/softsoundbuffer.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/movie/avdecoders.h"
#include "vx/platform/clock.h"
#include "vx/platform/pagememory.h"
#include "vx/system/heldmemory.h"
#include "vx/system/logging.h"

namespace vx {

namespace {

// Shared by all players in the process; atomic, so it can be set while another thread is in
// startThread().
std::atomic<WebmAvPlayer::ThreadStartHook> gThreadStartHook{nullptr};

Clock& clockOf(const AvPlayerServices& services) { return services.clock ? *services.clock : systemClock(); }

}  // namespace

std::shared_ptr<AvPlayer> createAvPlayer(const AvPlayerServices& services) {
  return std::make_shared<WebmAvPlayer>(services);
}

// Fits the movie into the target while keeping its aspect ratio, in coordinates from -1 to 1 with
// top positive. r is the movie's aspect over the target's: above 1 the picture is too wide and
// gets bars above and below, below 1 it gets bars left and right. A 1920x1080 movie in 1024x768
// gives r = 1.333 and m = 0.25, so top is 0.75 and bottom -0.75. Sides that are not assigned keep
// the initial values of MovieQuad.
MovieQuad computeMovieQuad(uint32_t movieWidth, uint32_t movieHeight, float width, float height) {
  const float a = movieWidth > 0 && movieHeight > 0 ? static_cast<float>(movieWidth) / static_cast<float>(movieHeight)
                                                    : 1.0f;
  // The upper bound is the largest float below 2^32; converting a larger one to uint32_t would be
  // undefined.
  const auto w = static_cast<uint32_t>(std::clamp(width, 0.0f, 4294967040.0f));
  const auto h = static_cast<uint32_t>(std::clamp(height, 0.0f, 4294967040.0f));
  float r;
  if (h != 0) {
    const float t = static_cast<float>(w) / static_cast<float>(h);
    r = t > 0.0f ? a / t : 1.0f;
  } else {
    r = a;
  }
  MovieQuad q;
  if (r > 1.0f) {
    const float m = (2.0f - 2.0f / r) * 0.5f;
    q.top = 1.0f - m;
    q.bottom = m - 1.0f;
  } else if (r > 0.0f && r < 1.0f) {
    const float m = (2.0f - 2.0f * r) * 0.5f;
    q.left = m - 1.0f;
    q.right = 1.0f - m;
  }
  // A movie without a picture size gets an empty texture range, so its quad samples no area.
  q.u0 = q.v0 = 0.0f;
  q.u1 = movieWidth > 0 ? 1.0f : 0.0f;
  q.v1 = movieHeight > 0 ? 1.0f : 0.0f;
  return q;
}

// Turns a linear gain into hundredths of a decibel: 1.0 gives 0, 0.5 gives -602 and 0.1 gives
// -2000. Gains above 1 are capped at 0, so this never amplifies.
int32_t volumeToHundredthsDb(float volume) {
  // Written as a negation so that NaN also ends up silent; it keeps zero and negative gains away
  // from the logarithm too.
  if (!(volume > 0.0f)) return SoftSoundBuffer::VolumeMin;
  const double db = std::clamp(2000.0 * std::log10(static_cast<double>(volume)), -10000.0, 0.0);
  return static_cast<int32_t>(std::lround(db));
}

// Does not check for a full queue: the caller must hold the queue's mutex and know that count is
// below kQueueSize. The index wraps from 31 to 0.
void WebmAvPlayer::FrameQueue::push(uint32_t slot) {
  slots[write] = slot;
  write = (write + 1) % kQueueSize;
  ++count;
}

// Needs a non-empty queue, since count is unsigned and would wrap below zero. After this the
// producer may refill the slot, so the consumer has to be done with its data.
void WebmAvPlayer::FrameQueue::pop() {
  read = (read + 1) % kQueueSize;
  --count;
}

WebmAvPlayer::WebmAvPlayer(const AvPlayerServices& services) : services_(services), clock_(clockOf(services)) {}

WebmAvPlayer::~WebmAvPlayer() { close(); }

bool WebmAvPlayer::open(WStringView path, bool loop, double loopStart) {
  close();
  if (!demuxer_.open(path)) return false;
  return openDemuxed(loop, loopStart);
}

bool WebmAvPlayer::open(std::shared_ptr<DataStream> stream, bool loop, double loopStart) {
  close();
  if (!demuxer_.open(std::move(stream))) return false;
  return openDemuxed(loop, loopStart);
}

// Expects a freshly closed player whose demuxer has just opened. Either track may be absent; the
// demuxer guarantees at least one, so the block of memory is never asked for with zero bytes.
bool WebmAvPlayer::openDemuxed(bool loop, double loopStart) {
  const bool video = demuxer_.getVideoCodec() != VideoCodec::None;
  const bool audio = demuxer_.getAudioCodec() != AudioCodec::None;
  if (video) {
    width_ = demuxer_.getWidth();
    height_ = demuxer_.getHeight();
    // The upper limit also keeps the 32-bit size sums below from overflowing: 4096x4096 needs
    // 25165824 bytes per frame.
    if (width_ == 0 || height_ == 0 || width_ > kMaxPictureSide || height_ > kMaxPictureSide) {
      VX_LOG_ERROR << "Movie picture size " << width_ << "x" << height_ << " is outside 1.." << kMaxPictureSide;
      close();
      return false;
    }
    // Chroma planes are rounded up, so odd sizes keep every chroma sample.
    chromaWidth_ = (width_ + 1) / 2;
    chromaHeight_ = (height_ + 1) / 2;
    // One full luma plane and two chroma planes, without row padding. A 5x3 picture has 3x2 chroma
    // planes and takes 15 + 2 * 6 = 27 bytes.
    frameBytes_ = width_ * height_ + 2 * chromaWidth_ * chromaHeight_;
  }
  if (audio) {
    channels_ = demuxer_.getChannels();
    sampleRate_ = demuxer_.getSampleRate();
    if (channels_ < 1 || channels_ > 2 || sampleRate_ < 8000 || sampleRate_ > 192000) {
      VX_LOG_ERROR << "Movie sound of " << channels_ << " channels at " << sampleRate_
                   << " Hz cannot be played (1 or 2 channels, 8000..192000 Hz)";
      close();
      return false;
    }
    audioBlockBytes_ = channels_ * kAudioBlockBytesPerChannel;
  }

  // A loop start the movie never reaches would leave the decoder nothing to
  // find: such a movie loops from its start.
  loop_ = loop;
  // Negative, NaN and infinite loop starts all become 0.
  loopStart_ = loopStart > 0.0 && std::isfinite(loopStart) ? loopStart : 0.0;
  // Both sides are in microseconds, the unit of the packet times, so a start that differs from the
  // last frame only by fractions of a microsecond is not refused by the integer division alone.
  if (loop_ && loopStart_ * 1e6 > static_cast<double>(demuxer_.getLastTimeNs() / 1000)) {
    VX_LOG_WARNING << "Movie loop start " << loopStart_ << " s lies past its last frame; it loops from 0";
    loopStart_ = 0.0;
  }

  // The extra picture is the staging frame, which belongs to no queue slot.
  const uint64_t total = (video ? uint64_t{kQueueSize + 1} * frameBytes_ : 0) +
                         (audio ? uint64_t{kQueueSize} * audioBlockBytes_ : 0);
  memory_ = total <= SIZE_MAX ? static_cast<uint8_t*>(allocatePages(static_cast<size_t>(total))) : nullptr;
  memoryBytes_ = memory_ ? static_cast<size_t>(total) : 0;
  // Runs after a failed allocation as well, with 0 bytes, so that the subtraction in close()
  // always matches.
  countHeldMemory(HeldMemory::MovieBuffers, int64_t(memoryBytes_));
  if (!memory_) {
    VX_LOG_ERROR << "No memory for the movie's " << total << " bytes of frames";
    close();
    return false;
  }
  uint8_t* at = memory_;
  if (video) {
    // The U and V planes directly follow Y. updateTexture() relies on this when it uploads both
    // chroma planes as one block.
    for (VideoFrame& f : videoPool_) {
      f.planes[0] = at;
      f.planes[1] = at + width_ * height_;
      f.planes[2] = f.planes[1] + chromaWidth_ * chromaHeight_;
      at += frameBytes_;
    }
    staging_ = at;
    at += frameBytes_;
  }
  if (audio) {
    for (AudioBlock& b : audioPool_) {
      b.data = at;
      at += audioBlockBytes_;
    }
  }
  if ((video && !createTextures()) || (audio && !createSoundRing())) {
    close();
    return false;
  }

  // The close() at the start of open() left this flag set. It has to be cleared before the thread
  // starts, and the thread starts only once the pools, textures and ring exist.
  decoderStop_ = false;
  if (!startThread(decoder_, "[vx] AvDecoder", &WebmAvPlayer::decoderMain)) {
    VX_LOG_ERROR << "Cannot start the movie decoder thread";
    close();
    return false;
  }
  return true;
}

// Creates two single-channel textures: luma at full size, and chroma at twice the chroma height
// with U in the upper half and V in the lower. An odd-sized 5x3 movie gets a 3x4 chroma texture.
bool WebmAvPlayer::createTextures() {
  GraphicsDevice* device = services_.device;
  if (!device && GraphicsSystem::getInstance()) device = GraphicsSystem::getInstance()->getGraphicsDevice();
  if (!device) {
    VX_LOG_ERROR << "No graphics device for the movie's textures";
    return false;
  }
  TextureDesc desc;
  desc.type = TextureType::Texture2D;
  desc.format = PixelFormat::R8_UNORM;
  desc.usage = ResourceUsage(static_cast<uint32_t>(ResourceUsage::GpuRead) | static_cast<uint32_t>(ResourceUsage::CpuWrite));
  desc.depth = 1;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  desc.width = static_cast<int32_t>(width_);
  desc.height = static_cast<int32_t>(height_);
  luma_ = device->createTexture(0, desc);
  desc.width = static_cast<int32_t>(chromaWidth_);
  desc.height = static_cast<int32_t>(chromaHeight_ * 2);
  chroma_ = device->createTexture(0, desc);
  if (!luma_ || !chroma_) {
    VX_LOG_ERROR << "Cannot create the movie's " << width_ << "x" << height_ << " picture textures";
    return false;
  }
  return true;
}

// Takes the mixer from the services, or else from the audio system if its device is a
// SoftAudioDevice. With any other device the cast gives null, and a movie with sound fails to
// open.
bool WebmAvPlayer::createSoundRing() {
  std::shared_ptr<SoftMixer> mixer = services_.mixer;
  if (!mixer && AudioSystem::getInstance()) {
    if (auto* device = dynamic_cast<SoftAudioDevice*>(AudioSystem::getInstance()->getDevice().get()))
      mixer = device->getMixer();
  }
  if (!mixer) {
    VX_LOG_ERROR << "No sound mixer for the movie's sound";
    return false;
  }
  SoftBufferFormat format;
  format.channels = static_cast<uint16_t>(channels_);
  format.bitsPerSample = 16;
  format.sampleRate = sampleRate_;
  // Two bytes per 16-bit sample: 48000 Hz stereo makes a ring of 192000 bytes.
  const uint32_t bytes = sampleRate_ * channels_ * 2;  // one second
  ring_.buffer = mixer->createBuffer(format, bytes);
  if (!ring_.buffer) {
    VX_LOG_ERROR << "Cannot create the movie's sound buffer (" << channels_ << " channels, " << sampleRate_ << " Hz)";
    return false;
  }
  // A new buffer is silent already.
  ring_.size = ring_.buffer->size();
  ring_.writePosition = -1;
  return true;
}

void WebmAvPlayer::setThreadStartHook(ThreadStartHook hook) { gThreadStartHook = hook; }

// Loads the hook once, so the pointer tested is the pointer called even if a test changes it
// meanwhile.
bool WebmAvPlayer::startThread(Thread& slot, const char* name, void (WebmAvPlayer::*body)()) {
  if (const ThreadStartHook hook = gThreadStartHook.load(); hook != nullptr && !hook(name)) return false;
  Thread::Attributes attributes = Thread::defaultAttributes();
  attributes.name = name;
  // Into the slot before the body runs: stop() joins whatever may touch this player.
  return Thread::startInto(slot, attributes, body, this);
}

// Can be called at any point of a partly finished open. stop() must come first: the threads use
// the frame memory, the ring and the demuxer, and only after they are joined can the queues and
// flags be reset without locks.
void WebmAvPlayer::close() {
  stop();
  loop_ = false;
  loopStart_ = 0.0;
  staging_ = nullptr;
  videoCursor_ = audioCursor_ = 0;
  videoQueue_.clear();
  audioQueue_.clear();
  frameState_ = -1;
  videoFinished_ = audioFinished_ = false;
  luma_.reset();
  chroma_.reset();
  if (ring_.buffer) ring_.buffer->stop();
  ring_ = SoundRing{};
  freePages(memory_, memoryBytes_);
  countHeldMemory(HeldMemory::MovieBuffers, -int64_t(memoryBytes_));
  memory_ = nullptr;
  memoryBytes_ = 0;
  for (VideoFrame& f : videoPool_) f = VideoFrame{};
  for (AudioBlock& b : audioPool_) b = AudioBlock{};
  width_ = height_ = chromaWidth_ = chromaHeight_ = frameBytes_ = audioBlockBytes_ = 0;
  channels_ = sampleRate_ = 0;
  picturesShown_ = 0;
  audioBlocksWritten_ = 0;
  clock_.reset();
  demuxer_.close();
}

// Does nothing without an open movie or while one is playing. Flags and clock are reset before the
// first thread starts, because the new threads read them at once.
void WebmAvPlayer::play() {
  if (!demuxer_.isOpened() || playing_) return;
  // Outputs of an earlier pass that ended by themselves.
  joinThread(worker_);
  joinThread(videoOut_);
  joinThread(audioOut_);
  {
    std::lock_guard lock(completionMutex_);
    videoFinished_ = audioFinished_ = false;
  }
  clock_.reset();
  outputStop_ = false;
  playing_ = true;
  // An output that did not start would never report its end, and the worker
  // would wait for it for good: then nothing plays.
  const bool video = demuxer_.getVideoCodec() != VideoCodec::None;
  const bool audio = demuxer_.getAudioCodec() != AudioCodec::None;
  // The short-circuit order starts the worker last and only if each needed output is running;
  // stop() joins those that did start.
  const bool started = (!video || startThread(videoOut_, "[vx] VideoOutRenderer", &WebmAvPlayer::videoOutMain)) &&
                       (!audio || startThread(audioOut_, "[vx] AudioOutRenderer", &WebmAvPlayer::audioOutMain)) &&
                       startThread(worker_, "[vx] AvPlaybackWorker", &WebmAvPlayer::workerMain);
  if (!started) {
    VX_LOG_ERROR << "Cannot start the movie's playback threads";
    stop();
  }
}

// The flags must be set before wakeAll(), or a woken thread would find no reason to leave and wait
// again.
void WebmAvPlayer::stop() {
  outputStop_ = true;
  decoderStop_ = true;
  wakeAll();
  joinAll();
  playing_ = false;
}

void WebmAvPlayer::wakeAll() {
  for (auto [mutex, condition] : {std::pair{&videoMutex_, &videoSpace_}, std::pair{&audioMutex_, &audioSpace_},
                                  std::pair{&videoMutex_, &videoReady_}, std::pair{&audioMutex_, &audioReady_},
                                  std::pair{&completionMutex_, &completion_}}) {
    // Taking the mutex closes a gap: a thread that tested the flag just before it was set still
    // holds the mutex until it really waits, so the notification cannot fall between its test and
    // its wait.
    std::lock_guard lock(*mutex);
    condition->notify_all();
  }
}

void WebmAvPlayer::joinAll() {
  // The worker first: it is the one other thread that starts output threads.
  joinThreadWithin(worker_, WorkerStopLimit, "movie playback worker");
  joinThreadWithin(decoder_, WorkerStopLimit, "movie decoder thread");
  joinThreadWithin(videoOut_, WorkerStopLimit, "movie video output thread");
  joinThreadWithin(audioOut_, WorkerStopLimit, "movie audio output thread");
}

// Returns true whenever the textures have a picture to show, including when no new one has arrived
// since the last call. The lock is held through both uploads so that the video output cannot
// overwrite the staging frame halfway.
bool WebmAvPlayer::updateTexture() {
  if (!luma_ || !chroma_) return false;
  std::lock_guard lock(stagingMutex_);
  if (frameState_ < 0) return false;
  if (frameState_ == 1) {
    frameState_ = 0;
    uploadPlane(*luma_, staging_, width_, height_);
    uploadPlane(*chroma_, staging_ + width_ * height_, chromaWidth_, chromaHeight_ * 2);
  }
  return true;
}

// Copies tightly packed rows into a surface whose rows may be padded. With 5-byte rows and a pitch
// of 256, row 2 goes from source offset 10 to surface offset 512.
void WebmAvPlayer::uploadPlane(Texture& texture, const uint8_t* source, uint32_t rowBytes, uint32_t rows) {
  SurfaceBuffer* surface = texture.getSurface(0, 0);
  if (!surface) return;
  GraphicsContext* context = services_.context;
  if (!context && GraphicsSystem::getInstance() && GraphicsSystem::getInstance()->getGraphicsContextCount() > 0)
    context = GraphicsSystem::getInstance()->getGraphicsContext(0);
  auto* out = static_cast<uint8_t*>(surface->lock(context, LockMode::WriteDiscard));
  if (!out) return;
  const uint64_t pitch = surface->getRowPitch();
  if (pitch == rowBytes) {
    std::memcpy(out, source, static_cast<size_t>(rowBytes) * rows);
  } else {
    // The smaller length keeps a row from spilling into the next one if the pitch is below the row
    // size.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(rowBytes, pitch));
    for (uint32_t y = 0; y < rows; ++y) std::memcpy(out + y * pitch, source + static_cast<size_t>(y) * rowBytes, n);
  }
  surface->unlock(context);
}

void WebmAvPlayer::getQuad(MovieQuad& out, float width, float height) const {
  out = computeMovieQuad(width_, height_, width, height);
}

// Acts on the current sound buffer and stores nothing, so a call before open() or on a movie
// without sound has no effect, and the level has to be set again after reopening.
void WebmAvPlayer::setVolume(float volume) {
  if (ring_.buffer) ring_.buffer->setVolume(volumeToHundredthsDb(volume));
}

}  // namespace vx
