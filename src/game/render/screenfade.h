#pragma once
// A full-canvas cover of one colour whose opacity runs from clear to covered
// (fade out) or from covered to clear (fade in) over a time, or holds it
// covered. The game manager owns one that lies over every scene (drawn after
// the render queue, so over every layer); the adventure owns another for its
// own layer. Callers wait on the state: Covered means the screen is fully
// covered, Off that a fade-in has ended.
//
//   off --FadeOut--> fading out --time or Finish--> covered
//   covered --FadeIn--> fading in --time or Finish--> off
//   SetCovered: covered from any state; Reset: off from any state.
//
// FadeIn and FadeOut may be called in any state and restart from their start
// value. Time is game time in seconds. Main thread only.
#include <cstdint>

#include "game/script/drawenums.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

class ScreenFade {
 public:
  enum State : int16_t { Off = 0, FadingIn = 1, FadingOut = 2, Covered = 3 };
  struct Colour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
  };

  // Off, black, alpha 1, no time, alpha blending.
  ScreenFade() = default;

  // Covered -> clear over `seconds`: alpha starts at 1.
  void FadeIn(float seconds, Colour colour);
  // Clear -> covered over `seconds`: alpha starts at 0.
  void FadeOut(float seconds, Colour colour);
  void SetCovered(Colour colour);
  // Ends a running fade at once: a fade-in turns the fade off, a fade-out
  // covers; off and covered stay as they are.
  void Finish();
  // Off, alpha blending, no time.
  void Reset();
  // Advances a running fade linearly; it ends on the first update that takes
  // the elapsed time beyond the duration (a duration of 0 ends on the first
  // update with a positive dt).
  void Update(float dt);
  // Off: nothing. Otherwise fills the 1280 x 720 canvas with the colour at
  // the current alpha in the fade's blend mode, and gives the drawer its
  // blend mode back. Nothing without a drawer.
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) const;

  State GetState() const { return state_; }
  bool IsOff() const { return state_ == Off; }
  bool IsCovered() const { return state_ == Covered; }
  float GetAlpha() const { return alpha_; }
  Colour GetColour() const { return colour_; }
  float GetElapsed() const { return elapsed_; }
  float GetDuration() const { return duration_; }
  int32_t GetBlendMode() const { return blendMode_; }
  void SetBlendMode(eBlendMode mode) { blendMode_ = static_cast<int32_t>(mode); }

 private:
  void turnOff();
  void cover();

  State state_ = Off;
  int32_t blendMode_ = static_cast<int32_t>(eBlendMode::Alpha);
  Colour colour_;
  float alpha_ = 1.0f;
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
};
