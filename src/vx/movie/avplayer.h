#pragma once
// The framework's movie player interface: one WebM movie at a time, VP8 or
// VP9 pictures into two textures (luma, and chroma with U above V) that the
// movie renderer draws, Vorbis or Opus sound into a ring of the software
// mixer, both paced against one playback clock, with an optional loop back to
// a loop start. Every operation is called from the main thread; the player
// runs its own decoder, video-out, audio-out and playback-worker threads.
//
// Calling order: open, play, setVolume; once a frame updateTexture, getTime,
// isPlaying; to end, stop then close. There is no pause.
//
// The base class's bodies are the inert player (open succeeds, nothing plays).
#include <cstdint>
#include <functional>
#include <memory>

#include "vx/text/wstring.h"

namespace vx {

class Clock;
class GraphicsContext;
class GraphicsDevice;
class SoftMixer;
class Texture;

// A quad in clip space (left, top, right, bottom) and its texture
// coordinates (left u, top v, right u, bottom v).
struct MovieQuad {
  float left = -1.0f, top = 1.0f, right = 1.0f, bottom = -1.0f;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

class AvPlayer {
 public:
  AvPlayer() = default;
  AvPlayer(const AvPlayer&) = delete;
  AvPlayer& operator=(const AvPlayer&) = delete;
  virtual ~AvPlayer() = default;

  // Opens the movie at `path` in the archive system; `loop` plays it again
  // from `loopStart` seconds when it ends. The decoder starts at once.
  virtual bool open(WStringView path, bool loop, double loopStart) {
    (void)path, (void)loop, (void)loopStart;
    return true;
  }
  virtual void close() {}
  virtual void play() {}
  virtual void stop() {}
  virtual bool isPlaying() const { return false; }
  // Microseconds of the playback clock (0 before the first picture).
  virtual int64_t getTime() const { return 0; }
  // Uploads a waiting picture; true once any picture has arrived.
  virtual bool updateTexture() { return false; }
  virtual Texture* getLumaTexture() const { return nullptr; }
  virtual Texture* getChromaTexture() const { return nullptr; }
  // The movie fitted into a target area of width x height, keeping its aspect.
  virtual void getQuad(MovieQuad& out, float width, float height) const { (void)out, (void)width, (void)height; }
  // A linear factor: 1 full, 0 silent; nothing amplifies.
  virtual void setVolume(float volume) { (void)volume; }
};

// What a player uses of the rest of the framework; empty members are the
// process's own (system clock, the audio system's mixer, the graphics
// system's device and first context). Tests set their own.
struct AvPlayerServices {
  Clock* clock = nullptr;
  std::shared_ptr<SoftMixer> mixer;
  GraphicsDevice* device = nullptr;
  GraphicsContext* context = nullptr;
  // Called on the video-out thread with the time of each picture it shows.
  std::function<void(int64_t time)> onPictureShown;
};

std::shared_ptr<AvPlayer> createAvPlayer(const AvPlayerServices& services = {});

// The letterboxed quad of a movie of `movieWidth` x `movieHeight` pixels in
// a target of `width` x `height`.
MovieQuad computeMovieQuad(uint32_t movieWidth, uint32_t movieHeight, float width, float height);

// A linear volume factor in hundredths of a decibel: -10000 for 0 or less,
// else 2000 log10(volume) rounded (halves away from zero), held to -10000..0.
int32_t volumeToHundredthsDb(float volume);

}  // namespace vx
