#pragma once
// The framework's way to play sound: voices by handle in five categories.
// A caller names a clip by id and a category; the manager opens the clip,
// gets a source from the current audio device and keeps the voice under a
// handle (a non-negative running number, never reused; -1 is no voice) until
// it has finished. Starting, volume, fades, ducking and removal all happen in
// update, once per frame on the main thread.
//
// Categories: 0 background music (1 voice, looped forever), 1 sound effects
// (8), 2 jingles (4), 3 voices (4), 4 unused (0). A voice's duck mask bit i
// lowers category i to 0.3 of its volume while the voice exists.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "vx/audio/audiosource.h"
#include "vx/base/poolallocator.h"

namespace vx {

struct AudioContext {
  enum State : int32_t { Starting = 1, Playing = 2, FadingOut = 3, Finished = 4 };

  int32_t state = 0;
  int32_t category = 0;
  int32_t duckMask = 0;        // low 8 bits: the categories this voice ducks
  float fadeProgress = 0.0f;   // 0..1
  float fadeSeconds = 0.0f;
  int32_t loopCount = 0;       // -1 forever, 0 once
  std::unique_ptr<AudioSource> source;
};

class AudioManager {
 public:
  static constexpr int CategoryCount = 5;
  static constexpr std::array<uint64_t, CategoryCount> PoolCapacities{1, 8, 4, 4, 0};
  static constexpr float DuckedLevel = 0.3f;

  // Makes the manager when there is none; false only when that fails.
  static bool create();
  // Null before create and after destroy.
  static AudioManager* getInstance();
  // Removes every voice and deletes the manager.
  static void destroy();

  AudioManager() = default;
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;
  ~AudioManager();

  // Sets up the pools; volumes and duck levels back to 1.
  bool initialize();
  // Removes every voice and frees the pools: later play calls give -1.
  void finalize();

  // Each returns the new voice's handle or -1. The voice sounds from the next update.
  int playBgm(uint32_t clipId);
  int play(int category, uint32_t clipId, uint8_t duckMask);
  int playSe(uint32_t clipId, uint8_t duckMask) { return play(1, clipId, duckMask); }
  int playJingle(uint32_t clipId, uint8_t duckMask) { return play(2, clipId, duckMask); }
  int playVoice(uint32_t clipId, uint8_t duckMask) { return play(3, clipId, duckMask); }

  // Fades a starting or playing voice out; a fade of 0.001 s or less stops it
  // at the next update. A voice already fading keeps its own fade.
  void stop(int handle, float fadeSeconds);
  void stopCategory(int category, float fadeSeconds);
  void stopBgm(float fadeSeconds);

  // True from the play call until the update that removes the finished voice.
  bool isPlaying(int handle) const;
  // The background-music voice playing this clip (any clip for 0), or -1.
  int findBgm(uint32_t clipId) const;
  uint32_t getBgmClipId() const;

  // Clamped to 0..1; reaches playing voices at the next update.
  void setVolume(int category, float volume);
  float getVolume(int category) const;
  float getDuckLevel(int category) const;
  // The source of a registered voice, or null.
  AudioSource* getSource(int handle) const;

  // Ducking, then each voice's step, then removal of finished voices; times
  // from the frame timer's unscaled frame duration.
  void update();

 private:
  struct Duck {
    float level = 1.0f;
    float progress = 0.0f;
  };

  int allocateContext(int category);
  void updateDucking(float dt);
  void removeContext(std::unordered_map<int32_t, AudioContext*>::iterator entry);
  void removeAll();

  std::array<PoolAllocator, CategoryCount> pools_;
  std::unordered_map<int32_t, AudioContext*> mActiveAudioContexts;
  int32_t nextHandle_ = 0;
  std::array<float, CategoryCount> volume_{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  std::array<Duck, CategoryCount> duck_{};
};

}  // namespace vx
