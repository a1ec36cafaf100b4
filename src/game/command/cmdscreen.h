#pragma once
// Command steps over the whole screen: a character's cut-in and the screen
// fade. Times follow cmdtiming.h. Main thread only.
#include <cstdint>

#include "game/command/command.h"

// Once its delay has counted down to 0: starts the cut-in (animation script 0
// with the id, marked as seen) and plays its sound. Without wait it finishes
// there; with wait (and blocking) it finishes in the first later Update in
// which the cut-in no longer plays.
class CCmdPlayCutIn final : public ICommand {
 public:
  // The sound effect every cut-in plays.
  static constexpr int CutInSound = 233;

  CCmdPlayCutIn(int cutIn, float delay, bool wait) : cutIn_(cutIn), delay_(delay), wait_(wait) {}
  eCommandType GetType() const override { return eCommandType::PlayCutIn; }
  bool IsBlocking() const override { return wait_; }
  bool Update(float dt) override;

  int GetCutIn() const { return cutIn_; }

 private:
  int cutIn_;
  float delay_;
  bool wait_;
  bool started_ = false;
};

// What the fade step does to the screen fade.
enum class eCmdFadeMode : int32_t { None = 0, FadeIn = 1, FadeOut = 2, Cover = 3 };

// At `start`: sets the screen fade's blend mode and fades in, fades out or
// covers with the colour (0xAARRGGBB), over the duration less the time by
// which the start was overshot. Without wait it finishes there; with wait it
// finishes in the first later Update in which the fade is off or covered.
// Never blocking (a sequence that must wait for it adds a wait).
class CCmdFade final : public ICommand {
 public:
  CCmdFade(eCmdFadeMode mode, float start, float duration, uint32_t argb, int blendMode, bool wait);
  eCommandType GetType() const override { return eCommandType::Fade; }
  bool Update(float dt) override;

  // The colour's alpha byte / 255.
  float GetAlpha() const { return alpha_; }

 private:
  float start_;
  float duration_;
  float elapsed_ = 0.0f;
  eCmdFadeMode mode_;
  int blendMode_;
  bool wait_;
  float red_;
  float green_;
  float blue_;
  float alpha_;  // carried; the screen fade runs its own alpha
};
