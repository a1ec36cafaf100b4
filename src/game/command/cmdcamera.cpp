/*
 * Drives the running floor's camera by switching it between Fixed and Follow and setting its
 * position. Steps look the camera up once, in their constructors, and keep that pointer, so it has
 * to stay valid until they finish. Because the mode is shared, one step can change it while
 * another is still running.
 */
#include "game/command/cmdcamera.h"

#include "game/command/runningfloor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"

CDungeonCamera* RunningDungeonCamera() {
  const CDungeonMap* map = RunningFloorMap();
  return map ? map->GetCamera() : nullptr;
}

CCmdShakeCamera::CCmdShakeCamera(float amplitude, float duration, int count, float delay, bool blocking)
    : camera_(RunningDungeonCamera()),
      amplitude_(amplitude),
      duration_(duration),
      count_(count),
      delay_(delay),
      blocking_(blocking) {}

// Only starts the shake; the step is over in that same Update. Blocking therefore covers the
// delay, not the shake's duration.
bool CCmdShakeCamera::Update(float dt) {
  if (!camera_) return true;
  delay_ -= dt;
  if (delay_ > 0.0f) return false;
  camera_->Shake(amplitude_, duration_, count_);
  return true;
}

CCmdAnimationShakeCamera::CCmdAnimationShakeCamera(FloatPoint base, float amplitude, FloatPoint period, float start,
                                                   float end, bool fade, bool fadeOut, float minAmplitude)
    : camera_(RunningDungeonCamera()), shake_{base, amplitude, period, fade, fadeOut, minAmplitude}, clock_(start, end) {}

bool CCmdAnimationShakeCamera::Update(float dt) {
  if (!camera_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: break;
    case CmdWindowClock::End:
      // If something else set the camera to follow in the meantime, its position is left alone.
      if (camera_->mode_ == CDungeonCamera::Fixed) camera_->SetPosition(shake_.base.x, shake_.base.y);
      return true;
  }
  camera_->mode_ = CDungeonCamera::Fixed;
  const FloatPoint offset = shake_.Offset(clock_.elapsed - clock_.start, t);
  // The offset is subtracted, the reverse of CCmdShakeAnimation: with the base at x 100 and an
  // offset of 3, the camera goes to 97.
  camera_->SetPosition(shake_.base.x - offset.x, shake_.base.y - offset.y);
  return false;
}

CCmdMoveCamera::CCmdMoveCamera(const IGameObj* followed, FloatPoint from, FloatPoint to, float start, float end,
                               int easing)
    : camera_(RunningDungeonCamera()), followed_(followed), from_(from), to_(to), easing_(easing), clock_(start, end) {}

CCmdMoveCamera::CCmdMoveCamera(const IGameObj* followed, FloatPoint to, float start, float end, int easing)
    : CCmdMoveCamera(followed, {}, to, start, end, easing) {
  // Read at construction, so camera movement between then and the window's start is not taken into
  // account.
  if (camera_) from_ = camera_->centre_;
}

bool CCmdMoveCamera::Update(float dt) {
  if (!camera_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: {
      camera_->mode_ = CDungeonCamera::Fixed;
      const FloatPoint at = CmdTiming::Lerp(from_, to_, CmdTiming::Ease(easing_, t));
      camera_->SetPosition(at.x, at.y);
      return false;
    }
    case CmdWindowClock::End: break;
  }
  // With an object to follow, to_ is not written at the end; the camera takes its place from the
  // object. That object must outlive the camera's use of the pointer.
  if (followed_) {
    camera_->mode_ = CDungeonCamera::Follow;
    camera_->followed_ = followed_;
  } else {
    // Also fixed when the window was skipped (start = end) on a following camera.
    camera_->mode_ = CDungeonCamera::Fixed;
    camera_->SetPosition(to_.x, to_.y);
  }
  return true;
}
