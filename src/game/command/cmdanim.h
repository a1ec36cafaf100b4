#pragma once
// Keyframe tracks on a floor object (CCmdAnim), and moves and shakes of the
// scripted screen animations of the animation container (CCmdMoveAnimation,
// CCmdShakeAnimation). Times follow cmdtiming.h. Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/command/cmdtiming.h"
#include "game/command/command.h"
#include "game/dungeon/gameobj.h"

// What a keyframe track adds to.
enum class eAnimTrackTarget : uint8_t { OffsetX = 0, OffsetY, ScalingX, ScalingY, Rotation, Alpha };
inline constexpr int AnimTrackTargetCount = 6;

// How a track's amount is laid over its window; any other value adds nothing.
enum class eAnimTrackEasing : uint8_t { Constant = 0, Linear, QuadIn, QuadOut, Smooth, Shake };

// One keyframe track: inside [start, end) it adds its amount, eased, to its
// target; at or after end it adds the full amount. `period` is the shake
// wave's period (easing Shake). `elapsed` is the track's own time.
struct AnimTrack {
  uint8_t target = 0;
  uint8_t easing = 0;
  float amount = 0.0f;
  float period = 0.0f;
  float start = 0.0f;
  float end = 0.0f;
  float elapsed = 0.0f;
};

// Keyframe tracks. After the delay, every Update starts six accumulators
// (offset x, y, scaling x, y, rotation, alpha 0..1) from 0, lets each track
// add to its own, and writes the object from them: pixel position = base
// position + offset (the offset alone without a base), scaling, rotation,
// alpha * 255 truncated. Finishes in the first Update in which every track has
// reached its end; a step without tracks writes the zeroed accumulators once
// and finishes.
class CCmdAnim final : public ICommand {
 public:
  // Tracks are appended before the step is pushed. The base position is
  // copied.
  CCmdAnim(IGameObj* obj, float delay, std::optional<FloatPoint> base = std::nullopt);
  CCmdAnim(IGameObj* obj, float delay, std::optional<FloatPoint> base, const AnimTrack* tracks, size_t count);

  void AddTrack(const AnimTrack& track) { tracks_.push_back(track); }
  void AddTracks(const AnimTrack* tracks, size_t count);
  const std::vector<AnimTrack>& GetTracks() const { return tracks_; }

  eCommandType GetType() const override { return eCommandType::Anim; }
  bool Update(float dt) override;

 private:
  // Tracks are allocated in blocks of this many records.
  static constexpr size_t TrackBlock = 32;

  IGameObj* obj_;
  std::optional<FloatPoint> base_;
  std::vector<AnimTrack> tracks_;
  CmdDelayClock clock_;
};

// Window: moves scripted animation set `set` from -> to, eased.
class CCmdMoveAnimation final : public ICommand {
 public:
  CCmdMoveAnimation(unsigned set, FloatPoint from, FloatPoint to, float start, float end, int easing)
      : set_(set), from_(from), to_(to), easing_(easing), clock_(start, end) {}
  eCommandType GetType() const override { return eCommandType::MoveAnimation; }
  bool Update(float dt) override;

 private:
  unsigned set_;
  FloatPoint from_;
  FloatPoint to_;
  int easing_;
  CmdWindowClock clock_;
};

// A shake around a base point with the shake wave, one period per axis. With
// fade the amplitude grows with t² (or falls with (1 - t)² when fading out);
// the minimum amplitude is added on top. Shared by the animation and camera
// shakes.
struct CmdShake {
  FloatPoint base;
  float amplitude = 0.0f;
  FloatPoint period;
  bool fade = false;
  bool fadeOut = false;
  float minAmplitude = 0.0f;

  // The wave's offset x seconds into the window, at normalized time t.
  FloatPoint Offset(float x, float t) const;
};

// Window: shakes scripted animation set `set` around its base (base +
// offset). At the end the set is put back at its base.
class CCmdShakeAnimation final : public ICommand {
 public:
  CCmdShakeAnimation(unsigned set, FloatPoint base, float amplitude, FloatPoint period, float start, float end,
                     bool fade, bool fadeOut, float minAmplitude)
      : set_(set), shake_{base, amplitude, period, fade, fadeOut, minAmplitude}, clock_(start, end) {}
  eCommandType GetType() const override { return eCommandType::ShakeAnimation; }
  bool Update(float dt) override;

 private:
  unsigned set_;
  CmdShake shake_;
  CmdWindowClock clock_;
};
