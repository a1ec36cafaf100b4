#pragma once
// Command steps that move and shake the dungeon camera. The camera is the
// running floor's (RunningFloorMap holds it), taken when the step is made;
// without a floor or camera a step finishes at once. Times follow
// cmdtiming.h. Main thread only.
#include "game/command/cmdanim.h"
#include "game/command/cmdtiming.h"
#include "game/command/command.h"
#include "game/dungeon/gameobj.h"

class CDungeonCamera;

// The running floor's camera; null outside a floor.
CDungeonCamera* RunningDungeonCamera();

// Once its delay has counted down to 0: the camera's own decaying shake
// (amplitude, duration, swings). Blocking when asked.
class CCmdShakeCamera final : public ICommand {
 public:
  CCmdShakeCamera(float amplitude, float duration, int count, float delay, bool blocking);
  eCommandType GetType() const override { return eCommandType::ShakeCamera; }
  bool IsBlocking() const override { return blocking_; }
  bool Update(float dt) override;

 private:
  CDungeonCamera* camera_;
  float amplitude_;
  float duration_;
  int count_;
  float delay_;
  bool blocking_;
};

// Window: holds the camera fixed and shakes it around a point (point -
// offset, CmdShake). At the end a camera still fixed is put back at the point.
class CCmdAnimationShakeCamera final : public ICommand {
 public:
  CCmdAnimationShakeCamera(FloatPoint base, float amplitude, FloatPoint period, float start, float end, bool fade,
                           bool fadeOut, float minAmplitude);
  eCommandType GetType() const override { return eCommandType::ShakeCamera; }
  bool Update(float dt) override;

 private:
  CDungeonCamera* camera_;
  CmdShake shake_;
  CmdWindowClock clock_;
};

// Window: holds the camera fixed and moves it from -> to, eased. At the end it
// follows `followed` when one is given, else it stays fixed at `to`.
class CCmdMoveCamera final : public ICommand {
 public:
  CCmdMoveCamera(const IGameObj* followed, FloatPoint from, FloatPoint to, float start, float end, int easing);
  // From where the camera is looking when the step is made.
  CCmdMoveCamera(const IGameObj* followed, FloatPoint to, float start, float end, int easing);
  eCommandType GetType() const override { return eCommandType::MoveCamera; }
  bool Update(float dt) override;

 private:
  CDungeonCamera* camera_;
  const IGameObj* followed_;
  FloatPoint from_;
  FloatPoint to_;
  int easing_;
  CmdWindowClock clock_;
};
