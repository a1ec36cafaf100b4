#pragma once
// Command steps that play a floor effect (CEffect). The held-effect steps
// take an effect made for them (CGameObjManager::CreateEffect), keep it on its
// last frame instead of letting it release itself, and release it when they
// finish; the one-shot step only starts an effect that releases itself when
// played out. A null effect finishes at once. Times follow cmdtiming.h. Main
// thread only.
#include "game/command/command.h"
#include "game/dungeon/gameobj.h"

class CEffect;

// The common run of the held-effect steps: at `start` the effect restarts
// from its first frame, held instead of released when played out, and each
// kind sets it up (OnBegin); from the next Update the step finishes at `end`
// or once the effect has played out, and releases the effect.
class CCmdHeldEffect : public ICommand {
 public:
  eCommandType GetType() const override { return eCommandType::PlayEffect; }
  bool Update(float dt) override;
  void OnFinish() override;

  const CEffect* GetEffect() const { return effect_; }
  float GetStart() const { return start_; }
  float GetEnd() const { return end_; }

 protected:
  CCmdHeldEffect(CEffect* effect, float start, float end) : effect_(effect), start_(start), end_(end) {}
  // Right after the effect has restarted.
  virtual void OnBegin() {}
  // Every Update in which the step goes on (also before its start).
  virtual void OnRunning() {}

  CEffect* effect_;
  float start_;
  float end_;

 private:
  bool started_ = false;
  float elapsed_ = 0.0f;
};

// Plays a held effect from `start` until `end` or until it has played out (an
// end of the largest float waits for that), optionally following an object.
// Blocking when asked to wait.
class CCmdPlayEffect final : public CCmdHeldEffect {
 public:
  // The end of a step that runs until its effect has played out.
  static constexpr float UntilPlayedOut = 3.4028235e38f;

  CCmdPlayEffect(CEffect* effect, bool wait, float start, float end)
      : CCmdHeldEffect(effect, start, end), wait_(wait) {}
  // The object the effect stands on while it plays: its pixel position, lifted
  // by (1 - its vertical centre) * 170. Set before the step is pushed.
  void SetFollowed(const IGameObj* obj) { followed_ = obj; }

  bool IsBlocking() const override { return wait_; }

 private:
  void OnRunning() override;

  const IGameObj* followed_ = nullptr;
  bool wait_;
};

// Shows one frame of a held effect, paused, from `start` until `end` (or until
// it counts as played out).
class CCmdPlayEffectPause final : public CCmdHeldEffect {
 public:
  CCmdPlayEffectPause(CEffect* effect, int frame, float start, float end);

 private:
  void OnBegin() override;

  float pauseTime_;  // the frame's time from the effect's start
};

// Plays the frames first..last of a held effect from `start`: it jumps to the
// lower frame and runs for the range's length (or until played out).
class CCmdPlayEffectRange final : public CCmdHeldEffect {
 public:
  CCmdPlayEffectRange(CEffect* effect, int firstFrame, int lastFrame, float start);

  float GetRangeStart() const { return rangeStart_; }
  float GetEnd() const { return end_; }

 private:
  void OnBegin() override;

  float rangeStart_;  // the lower frame's time from the effect's start
};

// At the delay: starts the effect from its first frame and finishes; the
// effect releases itself when played out.
class CCmdPlayOneShotEffect final : public ICommand {
 public:
  CCmdPlayOneShotEffect(CEffect* effect, float delay) : effect_(effect), delay_(delay) {}

  eCommandType GetType() const override { return eCommandType::PlayOneShotEffect; }
  bool Update(float dt) override;

 private:
  CEffect* effect_;
  float delay_;
  float elapsed_ = 0.0f;
};
