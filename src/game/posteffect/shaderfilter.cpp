/*
 * Keeps the changing values of the full-screen filters and turns them into shader constants. Set
 * and Start record what is wanted, Update moves it along by dt, and ApplyConstants hands the
 * current values to the pixel program as a callback that fills constant memory. Amount and sigma
 * move through FilterTween, while the two rule-image effects share the clock in CRuleFilter.
 * Without a program from Init, ApplyConstants installs nothing.
 */
#include "game/posteffect/shaderfilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/ishader.h"
#include "vx/rendering/linearallocator.h"

using Orrin::Graphics::IOrrinRenderer;

namespace {

template <size_t N>
void installConstants(Orrin::Graphics::IOrrinShader* program, const std::array<float, N>& values) {
  if (!program) return;
  // The values are captured by copy, so the callback does not depend on the caller's local array
  // still existing. If the allocator returns null, nothing is written.
  program->setParameterCallback([values](vx::LinearAllocator& out) {
    if (void* at = out.take(N * sizeof(float))) std::memcpy(at, values.data(), N * sizeof(float));
  });
}

}  // namespace

void FilterTween::Step(float dt, float& value) {
  if (duration <= 0.0f) return;
  elapsed += dt;
  // The last step assigns the target itself, so no rounding error remains. Before that, 0 to 1
  // over 2 reads 0.25 at elapsed 0.5.
  if (elapsed >= duration) {
    value = target;
    duration = 0.0f;
    elapsed = 0.0f;
  } else {
    value = start + (target - start) * elapsed / duration;
  }
}

void FilterTween::Finish(float& value) {
  // An idle tween can still carry an old target, so the value is written only while it runs.
  if (IsRunning()) value = target;
  *this = {};
}

float RuleProgress(float time, float duration) {
  float q = 1.0f;
  if (duration > 0.0f) {
    q = time / duration;
  } else if (duration < 0.0f) {
    // The clock counts down from 0 here: duration -2 and time -0.5 give 1 - 0.25 = 0.75, and time
    // -2 gives 0.
    q = 1.0f - time / duration;
  }
  return std::clamp(q, 0.0f, 1.0f);
}

float AdvanceRuleClock(float time, float duration, float dt) {
  // At the end min and max return the duration itself, which lets CRuleFilter::IsBusy compare the
  // two floats exactly.
  if (duration > 0.0f) return std::min(time + dt, duration);
  return std::max(time - dt, duration);
}

bool CShaderFilter::Init(IOrrinRenderer* renderer, ePostEffectProgram kind) {
  program_ = renderer ? renderer->getShader(static_cast<int>(kind)) : nullptr;
  // A non-null renderer_ therefore implies a program.
  renderer_ = program_ ? renderer : nullptr;
  return program_ != nullptr;
}

void CMonotoneFilter::Set(float cb, float cr, float amount, float time) {
  // The tint switches at once; only the amount is tweened.
  cb_ = cb;
  cr_ = cr;
  if (time > 0.0f) {
    tween_.Begin(amount_, amount, time);
  } else {
    tween_ = {};
    amount_ = amount;
  }
  oneMinusAmount_ = 1.0f - amount_;
}

void CMonotoneFilter::Update(float dt) {
  tween_.Step(dt, amount_);
  oneMinusAmount_ = 1.0f - amount_;
}

void CMonotoneFilter::Reset() {
  cb_ = cr_ = amount_ = 0.0f;
  oneMinusAmount_ = 1.0f;
  tween_ = {};
}

void CMonotoneFilter::ApplyConstants() {
  if (program_) MonotoneConstants::Apply(*program_, cb_, cr_, amount_, oneMinusAmount_);
}

void CGaussianFilter::SetViewport(const vx::ViewRect& viewport) {
  const bool weighed = sigma_ > 0.0f;
  for (int k = 0; k < Taps; ++k) {
    // A viewport without size yields offset 0 instead of a division by zero. At width 1280, tap 2
    // lies 2 / 1280 = 0.0015625 across.
    offw_[0][k][0] = viewport.width > 0.0f ? static_cast<float>(k) / viewport.width : 0.0f;
    offw_[0][k][1] = 0.0f;
    offw_[1][k][0] = 0.0f;
    offw_[1][k][1] = viewport.height > 0.0f ? static_cast<float>(k) / viewport.height : 0.0f;
  }
  if (!weighed) offw_[0][0][2] = offw_[1][0][2] = 1.0f;
}

void CGaussianFilter::ComputeWeights() {
  float w[Taps] = {};
  if (sigma_ > 0.0f) {
    float sum = 0.0f;
    for (int k = 1; k < Taps; ++k) {
      w[k] = std::exp(-static_cast<float>(k * k) / (2.0f * sigma_ * sigma_));
      sum += w[k];
    }
    // Taps other than the centre count twice, for both sides, so w[0] plus twice the rest is 1.
    // For sigma 1 the sum is about 0.753 and the centre weight about 0.399.
    const float m = 1.0f / (1.0f + 2.0f * sum);
    w[0] = m;
    for (int k = 1; k < Taps; ++k) w[k] *= m;
  }
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < Taps; ++k) offw_[pass][k][2] = w[k];
}

void CGaussianFilter::Set(float sigma, float time) {
  if (time > 0.0f) {
    // The weights stay valid because sigma has not moved yet; Update recomputes them after
    // stepping it.
    tween_.Begin(sigma_, sigma, time);
    return;
  }
  tween_ = {};
  sigma_ = sigma;
  ComputeWeights();
}

void CGaussianFilter::Update(float dt) {
  if (!tween_.IsRunning()) return;
  tween_.Step(dt, sigma_);
  ComputeWeights();
}

void CGaussianFilter::Finish() {
  if (!tween_.IsRunning()) return;
  tween_.Finish(sigma_);
  ComputeWeights();
}

void CGaussianFilter::Reset() {
  tween_ = {};
  sigma_ = 0.0f;
  ComputeWeights();
}

void CGaussianFilter::ApplyConstants(int pass) {
  std::array<float, Taps * 4> values;
  std::memcpy(values.data(), offw_[pass == 0 ? 0 : 1], sizeof(offw_[0]));
  installConstants(program_, values);
}

void CRuleFilter::Start(TextureEntry* rule, float vague, float duration, float tilingX, float tilingY) {
  rule_.Assign(rule);
  vague_ = vague;
  duration_ = duration;
  tilingX_ = tilingX;
  tilingY_ = tilingY;
  time_ = 0.0f;
}

void CRuleFilter::Update(float dt) {
  if (rule_) time_ = AdvanceRuleClock(time_, duration_, dt);
}

void CRuleFilter::End() {
  rule_.Reset();
  vague_ = time_ = duration_ = 0.0f;
  tilingX_ = tilingY_ = 1.0f;
}

void CTransfadeFilter::SetBackColor(float r, float g, float b, float a) {
  back_[0] = r, back_[1] = g, back_[2] = b, back_[3] = a;
}

void CTransfadeFilter::End() {
  CRuleFilter::End();
  SetBackColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void CTransfadeFilter::ApplyConstants() {
  const float q = GetProgress();
  std::array<float, 8> values = {RuleThreshold(vague_, q), RuleInverseWidth(vague_), tilingX_, tilingY_};
  for (int i = 0; i < 4; ++i) values[4 + i] = std::clamp(back_[i], 0.0f, 1.0f);
  installConstants(program_, values);
  if (renderer_) renderer_->setTexture(1, rule_.resolve());
}

void CTransitionFilter::ApplyConstants() {
  const float q = GetProgress();
  // Same layout as CTransitionShader::BeginTiled: offset in elements 4 and 5, here 0, and scale in
  // 6 and 7. Transfade instead has its tiling in 2 and 3.
  const std::array<float, 8> values = {RuleThreshold(vague_, q), RuleInverseWidth(vague_), 0.0f, 0.0f,
                                       0.0f, 0.0f, tilingX_, tilingY_};
  installConstants(program_, values);
  if (renderer_) renderer_->setTexture(2, rule_.resolve());
}
