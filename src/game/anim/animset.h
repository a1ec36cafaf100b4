#pragma once
// An animation set: one scripted screen effect (a cut-in, a skill or item
// effect, a floor announcement, the start-up loading gauge). It is an
// ordered list of animated images, each with play windows for its three
// components, plus a timeline of sound cues, a screen offset, a render-queue
// priority and a state (playing, hidden, paused). The animation container
// (animcontainer.h) owns the sets, fills them through the AnimSys script
// library while a script's setup_effect runs, then starts, updates and draws
// them. Main thread only.
//
// A play window's times are seconds from the set's start; an end of 0 or
// less lets the component run its own length, and a start of 0 or less
// starts it with the set (a negative start already advanced by that much).
// The set plays while any image is active and stops by itself when none is.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/anim/animimage.h"
#include "game/script/drawenums.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

// One sound of a set's timeline.
struct AnimSoundCue {
  enum Kind : uint8_t { SoundEffect = 0, Jingle = 1, Voice = 2 };
  static constexpr uint8_t Played = 0x1;  // already played in this run

  uint8_t flags = 0;
  uint8_t kind = SoundEffect;
  uint16_t id = 0;
  float time = 0.0f;  // seconds from the set's start
};
static_assert(sizeof(AnimSoundCue) == 8);

// An image of a set with its play schedule.
class CAnimSetImage : public CAnimImage {
 public:
  // Schedule bits.
  static constexpr uint32_t AnimScheduled = 0x1;
  static constexpr uint32_t AnimRepeat = 0x2;
  static constexpr uint32_t CellScheduled = 0x4;
  static constexpr uint32_t CellRepeat = 0x8;
  static constexpr uint32_t ShaderScheduled = 0x10;
  static constexpr uint32_t ShaderRepeat = 0x20;
  static constexpr uint32_t AnimStarted = 0x40;
  static constexpr uint32_t AnimEnded = 0x80;
  static constexpr uint32_t CellStarted = 0x100;
  static constexpr uint32_t CellEnded = 0x200;
  static constexpr uint32_t ShaderStarted = 0x400;
  static constexpr uint32_t ShaderEnded = 0x800;
  static constexpr uint32_t AllEnded = AnimEnded | CellEnded | ShaderEnded;
  static constexpr uint32_t StartedAndEnded =
      AnimStarted | AnimEnded | CellStarted | CellEnded | ShaderStarted | ShaderEnded;

  using CAnimImage::CAnimImage;

  float animStart = 0.0f, animEnd = 0.0f;
  float cellStart = 0.0f, cellEnd = 0.0f;
  float shaderStart = 0.0f, shaderEnd = 0.0f;
  uint32_t schedule = 0;

  bool Has(uint32_t bits) const { return (schedule & bits) == bits; }
  void Mark(uint32_t bits, bool on) { schedule = on ? (schedule | bits) : (schedule & ~bits); }
};

class CAnimSet {
 public:
  // State bits.
  static constexpr uint16_t Playing = 0x1;
  static constexpr uint16_t Hidden = 0x2;
  static constexpr uint16_t Paused = 0x4;
  static constexpr uint16_t DefaultPriority = static_cast<uint16_t>(eDrawPriority::HeadupDisplay);

  // Plays a cue through the sound manager (kind, sound id).
  using SoundPlayer = std::function<void(uint8_t kind, uint16_t id)>;

  explicit CAnimSet(CTextureContainer* container) : container_(container) {}
  CAnimSet(const CAnimSet&) = delete;
  CAnimSet& operator=(const CAnimSet&) = delete;

  // Definition (the AnimSys library). AddImage's index is the number of
  // images before the call.
  CAnimSetImage* AddImage();
  void AddSoundCue(uint8_t kind, uint16_t id, float time);
  // Play windows; an index beyond the images changes nothing. The track
  // window is ignored for an image without tracks when start >= end, the
  // cell window for one without cell segments, the shader window for one
  // without shader animations.
  void ScheduleAnim(size_t image, float start, bool repeat, float end);
  void ScheduleCellAnim(size_t image, float start, bool repeat, float end);
  void ScheduleShaderAnim(size_t image, float start, bool repeat, float end);
  // Images larger priority first, equal ones in registration order; the
  // vectors shrunk to fit.
  void FinishDefinition();
  // Destroys the images and cues and makes this an empty, idle set.
  void ClearImages();

  // Playing from time 0, neither hidden nor paused; every cue to play again.
  void Start();
  // Not playing (the hidden bit stays), every component stopped and rewound.
  void Stop();
  // Advances the images and the windows; stops the set when no image is
  // active; plays each cue whose time has come, once per run.
  void Update(float dt, const SoundPlayer& playSound);
  // Each image in order, offset by the set's position; nothing when hidden.
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* draw);
  // Seconds from the start until the last window closes; EndlessTime when a
  // component repeats or runs without end.
  float GetDuration() const;

  bool IsPlaying() const { return (state_ & Playing) != 0; }
  bool IsVisible() const { return (state_ & Hidden) == 0; }
  bool IsPaused() const { return (state_ & Paused) != 0; }
  void SetHidden(bool hidden) { SetState(Hidden, hidden); }
  void SetPaused(bool paused) { SetState(Paused, paused); }
  void SetPosition(float x, float y) { x_ = x, y_ = y; }
  void SetPriority(uint16_t priority) { priority_ = priority; }

  uint16_t GetState() const { return state_; }
  uint16_t GetPriority() const { return priority_; }
  float GetX() const { return x_; }
  float GetY() const { return y_; }
  float GetElapsed() const { return elapsed_; }
  float GetCueTime() const { return cueTime_; }
  size_t GetImageCount() const { return images_.size(); }
  CAnimSetImage* GetImage(size_t index) { return index < images_.size() ? images_[index].get() : nullptr; }
  const std::vector<AnimSoundCue>& GetSoundCues() const { return cues_; }

 private:
  void SetState(uint16_t bit, bool on) { state_ = on ? uint16_t(state_ | bit) : uint16_t(state_ & ~bit); }
  void RewindCues();

  CTextureContainer* container_;
  std::vector<std::unique_ptr<CAnimSetImage>> images_;
  std::vector<AnimSoundCue> cues_;
  float cueTime_ = 0.0f;
  float x_ = 0.0f, y_ = 0.0f;
  float elapsed_ = 0.0f;
  uint16_t priority_ = DefaultPriority;
  uint16_t state_ = 0;
};
