/*
 * Keeps a small state machine whose alpha is recomputed from the elapsed time on updates and drawn
 * as one filled rectangle. FadeIn, FadeOut or SetCovered choose the state and colour, Update moves
 * the alpha and ends the fade through turnOff or cover, and Draw reads the result without changing
 * the fade.
 */
#include "game/render/screenfade.h"

#include "engine/graphics/ispritedraw.h"

void ScreenFade::FadeIn(float seconds, Colour colour) {
  state_ = FadingIn;
  colour_ = colour;
  alpha_ = 1.0f;
  elapsed_ = 0.0f;
  duration_ = seconds;
}

void ScreenFade::FadeOut(float seconds, Colour colour) {
  state_ = FadingOut;
  colour_ = colour;
  alpha_ = 0.0f;
  elapsed_ = 0.0f;
  duration_ = seconds;
}

void ScreenFade::SetCovered(Colour colour) {
  colour_ = colour;
  cover();
}

void ScreenFade::Finish() {
  // A finished fade-in keeps its alpha: it is not seen while the fade is off.
  if (state_ == FadingIn) {
    Reset();
  } else if (state_ == FadingOut) {
    cover();
  }
}

// Drops a blend mode set earlier, while cover keeps it; the alpha and colour stay.
void ScreenFade::Reset() {
  state_ = Off;
  blendMode_ = static_cast<int32_t>(eBlendMode::Alpha);
  elapsed_ = 0.0f;
  duration_ = 0.0f;
}

void ScreenFade::Update(float dt) {
  if (state_ == FadingIn) {
    elapsed_ += dt;
    if (elapsed_ > duration_) {
      turnOff();
    } else {
      // A zero duration with a zero step keeps the start value instead of 0 / 0.
      alpha_ = duration_ > 0.0f ? 1.0f - elapsed_ / duration_ : 1.0f;
    }
  } else if (state_ == FadingOut) {
    elapsed_ += dt;
    if (elapsed_ > duration_) {
      cover();
    } else {
      // With a duration of 2 s, 0.5 s of elapsed time gives 0.25 here and 0.75 for a fade-in.
      alpha_ = duration_ > 0.0f ? elapsed_ / duration_ : 0.0f;
    }
  }
}

void ScreenFade::Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) const {
  if (state_ == Off || sprites == nullptr) return;
  constexpr Orrin::Graphics::Rect canvas{0.0f, 0.0f, 1280.0f, 720.0f};
  const int saved = sprites->getBlendKind();
  sprites->setBlendKind(blendMode_);
  sprites->fillRect(vx::Color{colour_.red, colour_.green, colour_.blue, alpha_}, &canvas);
  sprites->setBlendKind(saved);
}

void ScreenFade::turnOff() {
  Reset();
  alpha_ = 0.0f;
}

void ScreenFade::cover() {
  state_ = Covered;
  alpha_ = 1.0f;
  elapsed_ = 0.0f;
  duration_ = 0.0f;
}
