#pragma once
// The game's one entry point for sound: background music (BGM), sound
// effects, jingles and character voices, each addressed by a small id that
// names a file of the category's sound archive. The manager starts and stops
// them through the framework's audio manager and keeps three rules of its own:
//   - a sound is started at most once per frame (many actors may ask for the
//     same effect in one frame), and at most one instance of an id plays;
//   - BGM changes are requests carried out two updates later, the last one
//     winning; music that can't start is tried again every frame;
//   - the music is silenced while any jingle plays and comes back over 0.5 s.
// A mute switch silences everything. Scripts, command steps, menus, scenes and
// actors call it; the game manager creates it, updates it once per frame
// before the scenes and destroys it at shutdown. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/sound/soundoutput.h"

class CSoundManager {
 public:
  enum Category : int {
    Bgm = 0,
    SoundEffect = 1,
    Jingle = 2,
    Voice = 3,
    Movie = 4,  // a volume only: the movie players' level
  };
  static constexpr int CategoryCount = 5;

  // The instance, made on first use over the framework's audio manager.
  static CSoundManager* getInstance();
  // Replaces the instance (tests play through a stand-in output).
  static void setInstance(std::unique_ptr<CSoundManager> manager);
  // Has the audio manager release every voice, then deletes the instance.
  static void destroyInstance();

  explicit CSoundManager(std::shared_ptr<SoundOutput> output);
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;
  ~CSoundManager();

  // 0 when there is an output to play through, else -1 (a failure).
  int initialize();
  // The per-frame step, with the frame time in seconds.
  void update(float frameSeconds);

  // Requests that music; a negative id is ignored.
  void playBgm(int id);
  // Requests that the music stop with a fade-out of that many seconds.
  void stopBgm(float fadeSeconds);
  bool isBgmPlaying() const;
  // The music playing, or the one waiting to be tried again; -1 for none.
  int32_t getBgmId() const { return bgmId_ >= 0 ? bgmId_ : retryBgmId_; }

  // Start the id under the once-per-frame rule, stopping an instance of it
  // that plays; a negative id stops the whole category and starts nothing.
  void playSe(int id) { start(SoundEffect, id); }
  void playJingle(int id) { start(Jingle, id); }
  void playVoice(int id) { start(Voice, id); }
  // Stop the id; a negative id stops the whole category.
  void stopSe(int id) { stop(SoundEffect, id); }
  void stopJingle(int id) { stop(Jingle, id); }
  void stopVoice(int id) { stop(Voice, id); }
  // Whether the id plays; a negative id asks for any id of the category.
  bool isSePlaying(int id) const { return isPlaying(SoundEffect, id); }
  bool isJinglePlaying(int id) const { return isPlaying(Jingle, id); }
  bool isVoicePlaying(int id) const { return isPlaying(Voice, id); }

  // The user's volume (0..1) of categories 0..3; the BGM's is also the movie
  // volume. Other categories are ignored.
  void setVolume(int category, float volume);
  // 0 for a category outside 0..4.
  float getVolume(int category) const;
  // The constant the user's volume is multiplied by; 0 outside 0..4.
  static float getBaseLevel(int category);
  void setMute(bool on);
  bool isMuted() const { return muted_; }

  // The audio manager's id of the clip of a category's sound id: the archive
  // name of file `id` of the category's sound archive.
  static uint32_t getClipId(int category, int id);

 private:
  enum class BgmRequestKind { None, Play, Stop };
  struct BgmRequest {
    BgmRequestKind kind = BgmRequestKind::None;
    int32_t id = -1;
    float fadeSeconds = 0.0f;
    int32_t delay = 0;  // updates before the request is carried out
  };
  enum class DuckState { Normal, Ducked, Recovering };

  static uint64_t keyOf(int category, int id);
  void start(int category, int id);
  void play(int category, int id);
  void stop(int category, int id);
  bool isPlaying(int category, int id) const;
  void forget(int category, int id);
  void startBgm(int id, bool stopOnFailure);
  void carryOutBgmRequest();
  void updateDucking();
  void setGroupLevel(int category, float level);

  std::shared_ptr<SoundOutput> output_;
  std::array<float, CategoryCount> volumes_{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  int32_t bgmHandle_ = -1;
  int32_t bgmId_ = -1;
  int32_t retryBgmId_ = -1;
  std::unordered_map<uint64_t, int32_t> instances_;  // sound key -> voice handle
  std::array<std::vector<int32_t>, CategoryCount> ids_;  // ids with an instance, in start order
  std::unordered_set<uint64_t> startedThisFrame_;
  bool muted_ = false;
  BgmRequest bgmRequest_;
  DuckState duckState_ = DuckState::Normal;
  float duckSeconds_ = 0.0f;
};
