/*
 * Moves the parameter of a sprite shader along timed tracks. The factory picks the class for a
 * kind and creates its shader; after that the base class keeps the clock and the tracks, and the
 * monotone and transition classes turn them into a value for their shader. Their overrides call
 * the base step first, because the value is computed from the updated clock. The invert class has
 * no parameter, so its tracks only decide whether it counts as running.
 */
#include "game/anim/shaderanimation.h"

#include <cmath>

namespace {

// The curve's factor over a shader track's window; the periodic curves run
// one period over it.
float trackFactor(const ShaderTrack& t, float elapsed) {
  const float window = t.end - t.start;
  // A window without length gives u = 1, which avoids dividing by zero. A track from 2 to 6 at
  // clock 3 gives u = 0.25.
  const float u = window > 0.0f ? (elapsed - t.start) / window : 1.0f;
  return TrackCurveFactor(t.curve, u, u - std::floor(u));
}

}  // namespace

std::unique_ptr<CShaderAnimation> CShaderAnimation::Create(int kind, float start, float end,
                                                           Orrin::Graphics::IOrrinRenderer* renderer,
                                                           CTextureContainer* container) {
  std::unique_ptr<CShaderAnimation> animation;
  switch (kind) {
    case static_cast<int>(eShaderAnimKind::Monotone):
      animation = std::make_unique<CMonotoneShaderAnim>(start, end);
      break;
    case static_cast<int>(eShaderAnimKind::Invert):
      animation = std::make_unique<CInvertShaderAnim>(start, end);
      break;
    case static_cast<int>(eShaderAnimKind::Transition):
      animation = std::make_unique<CTransitionShaderAnim>(start, end, container);
      break;
    default:
      return nullptr;
  }
  animation->GetShader().Create(renderer);
  return animation;
}

void CShaderAnimation::AddTrack(int target, int curve, float value, float start, float end) {
  tracks_.emplace(ShaderTrack{static_cast<int16_t>(target), static_cast<uint16_t>(curve), value, start, end});
}

bool CShaderAnimation::IsRunning() const {
  return tracks_.any([this](const ShaderTrack& t) { return t.end > elapsed_; });
}

void CShaderAnimation::Advance(float dt, bool loop) {
  // With loop and end 2, a clock of 1.75 advanced by 0.5 wraps to 0.25; a clock exactly at the end
  // is not wrapped.
  elapsed_ += dt;
  // Wrapped by the end, not by the window: a window starting above 0 leaves
  // an inactive gap at the start of every cycle.
  if (loop && elapsed_ > end_ && end_ > 0.0f) elapsed_ = std::fmod(elapsed_, end_);
}

float CShaderAnimation::ParameterAt(float base) const {
  float p = base;
  tracks_.forEach([&](const ShaderTrack& t) {
    if (t.target != 0 || elapsed_ < t.start) return;
    // Contributions add up: base 0.25, a finished track of 0.5 and one not yet started give 0.75.
    p += elapsed_ <= t.end ? t.value * trackFactor(t, elapsed_) : t.value;
  });
  return p;
}

float CShaderAnimation::FinishedParameter(float base) const {
  float p = base;
  tracks_.forEach([&](const ShaderTrack& t) {
    if (t.target == 0 && !IsPeriodicCurve(t.curve)) p += t.value;
  });
  return p;
}

void CMonotoneShaderAnim::Restart() {
  CShaderAnimation::Restart();
  shader_.SetAmount(baseAmount_);
}

void CMonotoneShaderAnim::Finish() {
  CShaderAnimation::Finish();
  shader_.SetAmount(FinishedParameter(baseAmount_));
}

void CMonotoneShaderAnim::Advance(float dt, bool loop) {
  CShaderAnimation::Advance(dt, loop);
  shader_.SetAmount(ParameterAt(baseAmount_));
}

void CTransitionShaderAnim::Restart() {
  CShaderAnimation::Restart();
  shader_.Release();
  shader_.SetProgress(baseProgress_);
}

void CTransitionShaderAnim::Finish() {
  CShaderAnimation::Finish();
  shader_.SetProgress(FinishedParameter(baseProgress_));
  shader_.Release();
}

void CTransitionShaderAnim::Advance(float dt, bool loop) {
  CShaderAnimation::Advance(dt, loop);
  shader_.SetProgress(ParameterAt(baseProgress_));
}
